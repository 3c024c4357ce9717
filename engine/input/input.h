// One pointer for mouse and touch, a few keys and one game pad; fed by the host or by tests,
// read by all.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/math.h"
#include "engine/object/handle.h"

namespace engine {

class World;

enum class Key : uint8_t { Escape, Space, F11, Return, R, P, Num0, Left, Right, Up, Down, Count };
enum class PadButton : uint8_t { A, B, Start, DpadUp, DpadDown, DpadLeft, DpadRight, Count };
enum class PadAxis : uint8_t { LeftX, LeftY, Count };
enum class PointerSource : uint8_t { None, Mouse, Touch };

/// One change of the pointer this frame, in output pixels.
struct PointerEvent {
  enum class Kind : uint8_t { Down, Move, Up };
  Kind kind = Kind::Move;
  Vec2 position{};
  uint64_t gesture = 0;  // which press, from down to up, this belongs to
};

struct PointerState {
  bool down = false;  // pressed this frame
  bool up = false;    // released this frame
  bool held = false;  // pressed now
  Vec2 position{};    // output pixels, last known
};

/// The game is played with one finger: the first mouse button or finger to go down is the
/// pointer until it comes up, and anything else meanwhile is ignored. Presses the UI takes
/// (claimGesture) are hidden from the world-facing pointer() from down to up.
class Input {
 public:
  explicit Input(const World* world = nullptr) : world_(world) {}

  /// Starts a frame: forgets this-frame flags and events; call before feeding the frame's.
  void beginFrame();
  void setScreenSize(Vec2 pixels) { screen_ = pixels; }
  Vec2 screenSize() const { return screen_; }

  // Feeding, in output pixels.
  void mouseDown(Vec2 position);
  void mouseMove(Vec2 position);
  void mouseUp(Vec2 position);
  void touchDown(int64_t finger, Vec2 position);
  void touchMove(int64_t finger, Vec2 position);
  void touchUp(int64_t finger, Vec2 position);
  /// Ends a press without its release arriving (focus lost): it counts as a release.
  void releasePointer();
  void keyDown(Key key);
  void keyUp(Key key);
  /// The first pad to arrive is the one played with until it goes; `id` is the host's name
  /// for it. Removing it lets go of its buttons and centres its stick.
  void padAdded(int32_t id);
  void padRemoved(int32_t id);
  bool isPad(int32_t id) const { return padId_ && *padId_ == id; }
  /// -1..1, y pointing down as pads report it.
  void padAxis(PadAxis axis, float value);
  void padButtonDown(PadButton button);
  void padButtonUp(PadButton button);

  // What the world sees.
  PointerState pointer() const;
  bool pointerDown() const { return pointer().down; }
  bool pointerUp() const { return pointer().up; }
  bool pointerHeld() const { return pointer().held; }
  Vec2 pointerPosition() const { return raw_.position; }
  /// The pointer in world units through the world's active camera; without one, through a
  /// default view centred on the origin (logged once).
  Vec2 pointerWorldPosition() const;

  // What the UI sees: everything, with the frame's events in order.
  const PointerState& rawPointer() const { return raw_; }
  const std::vector<PointerEvent>& events() const { return events_; }
  PointerSource source() const { return source_; }
  uint64_t gesture() const { return gesture_; }
  void claimGesture(uint64_t gesture);
  bool claimed(uint64_t gesture) const;
  /// The UI control the current press belongs to, kept by the UI between frames.
  ObjectHandle uiTarget;
  /// Where that press went down, in canvas reference units.
  Vec2 uiPressStart{};
  /// The button keys and the pad act on, and whether its frame shows; kept by the UI.
  ObjectHandle uiFocus;
  bool uiFocusShown = false;
  /// Buttons the focus left for a panel above them, latest last: it goes back when they can
  /// be reached again.
  std::vector<ObjectHandle> uiFocusTrail;
  /// The stick came back to the middle since it last moved the focus.
  bool uiStickCentred = true;
  /// Real seconds the arrow or d-pad direction moving the focus has been held.
  float uiMoveHeld = 0;
  /// The button keys or the pad clicked this frame, for whatever watches taps on it.
  ObjectHandle uiKeyClick;

  bool keyPressed(Key key) const { return pressed_[index(key)]; }
  bool keyHeld(Key key) const { return held_[index(key)]; }
  bool keyReleased(Key key) const { return released_[index(key)]; }

  bool padPresent() const { return padId_.has_value(); }
  float padAxisValue(PadAxis axis) const { return axes_[static_cast<size_t>(axis)]; }
  /// The left stick with y pointing up, as the world's axes are.
  Vec2 padStick() const { return {padAxisValue(PadAxis::LeftX), -padAxisValue(PadAxis::LeftY)}; }
  bool padPressed(PadButton b) const { return padPressed_[index(b)]; }
  bool padHeld(PadButton b) const { return padHeld_[index(b)]; }
  bool padReleased(PadButton b) const { return padReleased_[index(b)]; }

 private:
  static size_t index(Key k) { return static_cast<size_t>(k); }
  static size_t index(PadButton b) { return static_cast<size_t>(b); }
  void press(PointerSource src, int64_t finger, Vec2 p);
  void move(Vec2 p);
  void release(Vec2 p);

  const World* world_;
  Vec2 screen_{1920, 1080};
  PointerState raw_;
  PointerSource source_ = PointerSource::None;
  int64_t finger_ = 0;
  uint64_t gesture_ = 0;
  std::vector<PointerEvent> events_;
  std::vector<uint64_t> claimed_;
  static constexpr size_t kKeys = static_cast<size_t>(Key::Count);
  std::array<bool, kKeys> pressed_{}, held_{}, released_{};
  std::optional<int32_t> padId_;
  static constexpr size_t kPadButtons = static_cast<size_t>(PadButton::Count);
  std::array<bool, kPadButtons> padPressed_{}, padHeld_{}, padReleased_{};
  std::array<float, static_cast<size_t>(PadAxis::Count)> axes_{};
  mutable bool warnedNoCamera_ = false;
};

}  // namespace engine
