// The pointer model: one press at a time, with presses taken by the UI hidden from the world.
#include "engine/input/input.h"

#include <algorithm>

#include "engine/log.h"
#include "engine/render/camera_view.h"

namespace engine {

// Turns fed mouse, touch, key and pad changes into state that lasts one frame or until release.
// The mouse and touch entry points check who owns the pointer, then go through press(), move() and
// release(), which update raw_ and append to events_ under the current gesture number. pointer()
// derives the world's view from those two and claimed_, while the UI reads them unfiltered.
// beginFrame() has to run before the frame's changes are fed, since it wipes the flags they set.
void Input::beginFrame() {
  raw_.down = raw_.up = false;
  events_.clear();
  uiKeyClick = {};
  // Only a claim on the press still held lasts into the next frame.
  std::erase_if(claimed_, [&](uint64_t g) { return !raw_.held || g != gesture_; });
  pressed_.fill(false);
  released_.fill(false);
  padPressed_.fill(false);
  padReleased_.fill(false);
}

// The first press gets gesture 1, so 0 never names a real one.
void Input::press(PointerSource src, int64_t finger, Vec2 p) {
  if (source_ != PointerSource::None) return;  // a second finger or button: ignored
  source_ = src;
  finger_ = finger;
  ++gesture_;
  raw_.down = raw_.held = true;
  raw_.position = p;
  events_.push_back({PointerEvent::Kind::Down, p, gesture_});
}

void Input::move(Vec2 p) {
  raw_.position = p;
  if (raw_.held) events_.push_back({PointerEvent::Kind::Move, p, gesture_});
}

// gesture_ stays as it is, so the Up event carries the number of its Down and a claim still
// matches it. Clearing source_ lets another press begin within the same frame.
void Input::release(Vec2 p) {
  raw_.position = p;
  raw_.up = true;
  raw_.held = false;
  source_ = PointerSource::None;
  events_.push_back({PointerEvent::Kind::Up, p, gesture_});
}

void Input::mouseDown(Vec2 p) {
  press(PointerSource::Mouse, 0, p);
}

void Input::mouseMove(Vec2 p) {
  // The mouse hovers only while no finger holds the pointer.
  if (source_ == PointerSource::Mouse || source_ == PointerSource::None) move(p);
}

void Input::mouseUp(Vec2 p) {
  if (source_ == PointerSource::Mouse) release(p);
}

void Input::touchDown(int64_t finger, Vec2 p) {
  press(PointerSource::Touch, finger, p);
}

void Input::touchMove(int64_t finger, Vec2 p) {
  if (source_ == PointerSource::Touch && finger == finger_) move(p);
}

void Input::touchUp(int64_t finger, Vec2 p) {
  if (source_ == PointerSource::Touch && finger == finger_) release(p);
}

// Afterwards source_ is None, so a mouseUp() or touchUp() that does arrive late is ignored.
void Input::releasePointer() {
  if (source_ != PointerSource::None) release(raw_.position);
}

void Input::keyDown(Key key) {
  if (key == Key::Count) return;
  // A second down for a key already held does not count as a new press.
  if (!held_[index(key)]) pressed_[index(key)] = true;
  held_[index(key)] = true;
}

void Input::keyUp(Key key) {
  if (key == Key::Count || !held_[index(key)]) return;
  held_[index(key)] = false;
  released_[index(key)] = true;
}

void Input::padAdded(int32_t id) {
  if (!padId_) padId_ = id;
}

void Input::padRemoved(int32_t id) {
  if (!isPad(id)) return;
  // Going through padButtonUp() makes each held button report as released this frame.
  for (size_t b = 0; b < kPadButtons; ++b)
    if (padHeld_[b]) padButtonUp(static_cast<PadButton>(b));
  axes_.fill(0);
  padId_.reset();
}

void Input::padAxis(PadAxis axis, float value) {
  if (axis == PadAxis::Count) return;
  axes_[static_cast<size_t>(axis)] = std::clamp(value, -1.f, 1.f);
}

void Input::padButtonDown(PadButton b) {
  if (b == PadButton::Count) return;
  if (!padHeld_[index(b)]) padPressed_[index(b)] = true;
  padHeld_[index(b)] = true;
}

void Input::padButtonUp(PadButton b) {
  if (b == PadButton::Count || !padHeld_[index(b)]) return;
  padHeld_[index(b)] = false;
  padReleased_[index(b)] = true;
}

void Input::claimGesture(uint64_t gesture) {
  if (!claimed(gesture)) claimed_.push_back(gesture);
}

bool Input::claimed(uint64_t gesture) const {
  return std::find(claimed_.begin(), claimed_.end(), gesture) != claimed_.end();
}

PointerState Input::pointer() const {
  PointerState s;
  s.position = raw_.position;
  if (claimed_.empty()) {
    s.down = raw_.down;
    s.up = raw_.up;
    s.held = raw_.held;
    return s;
  }
  // A frame may hold a claimed tap and then a press of the world's own.
  for (const PointerEvent& e : events_) {
    // If claimed gesture 4 taps and gesture 5 then goes down in the same frame, the result is down
    // and held, but not up.
    if (claimed(e.gesture)) continue;
    if (e.kind == PointerEvent::Kind::Down) s.down = true;
    if (e.kind == PointerEvent::Kind::Up) s.up = true;
  }
  s.held = raw_.held && !claimed(gesture_);
  return s;
}

Vec2 Input::pointerWorldPosition() const {
  if (auto view = world_ ? activeCameraView(*world_, screen_) : std::nullopt)
    return view->screenToWorld(raw_.position);
  if (!warnedNoCamera_) {
    warnedNoCamera_ = true;
    logError("INPUT", "no active camera; the pointer's world position uses a default view");
  }
  CameraView fallback;
  fallback.output = screen_;
  return fallback.screenToWorld(raw_.position);
}

}  // namespace engine
