// Track timing: queue switches, loop wrap, completion and event callbacks.
#include "engine/skeleton/animation_state.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/log.h"

namespace engine {

namespace {
// A tiny looping clip fed a long frame would otherwise fire thousands of callbacks.
constexpr int kMaxCyclesPerUpdate = 64;
}  // namespace

// Queue entries hold bare pointers into the rig's clips, so the track has to be emptied whenever
// the rig is replaced.
void AnimationState::setRig(std::shared_ptr<const RigData> rig) {
  rig_ = std::move(rig);
  told_.clear();
  clearTrack(0);
}

const ClipData* AnimationState::findClip(int track, std::string_view clip, const char* what) const {
  auto rigName = [&] { return rig_ ? rig_->name : std::string("<no rig>"); };
  if (track != 0) {
    if (told_.first("track", std::to_string(track)))
      logError("SKELETON", rigName() + ": " + what + " on track " + std::to_string(track) +
                               ", only track 0 exists");
    return nullptr;
  }
  const ClipData* c = rig_ ? rig_->clip(clip) : nullptr;
  if (!c && told_.first("clip", clip))
    logError("SKELETON", rigName() + ": " + what + ": no clip '" + std::string(clip) + "'");
  return c;
}

// The lookup comes first so that a failure leaves the track as it was. Asking for the clip already
// playing restarts it from 0.
bool AnimationState::setAnimation(int track, std::string_view clip, bool loop) {
  const ClipData* c = findClip(track, clip, "setAnimation");
  if (!c) return false;
  queue_.clear();
  current_ = Entry{c, loop};
  return true;
}

bool AnimationState::addAnimation(int track, std::string_view clip, bool loop, float delay) {
  const ClipData* c = findClip(track, clip, "addAnimation");
  if (!c) return false;
  Entry e{c, loop, delay};
  if (!current_.clip) {
    current_ = e;
    return true;
  }
  queue_.push_back(e);
  // Only the front entry has a start time. Later ones are worked out in startNext(), once the clip
  // they follow is current.
  if (queue_.size() == 1) nextStart_ = nextStart();
  return true;
}

void AnimationState::clearTrack(int track) {
  if (track != 0) return;
  current_ = {};
  queue_.clear();
}

std::string_view AnimationState::currentName(int track) const {
  if (track != 0 || !current_.clip) return {};
  return current_.clip->name;
}

float AnimationState::currentClipTime() const {
  if (!current_.clip) return 0;
  float d = current_.clip->duration;
  if (d <= 0) return 0;
  return current_.loop ? std::fmod(current_.time, d) : std::min(current_.time, d);
}

float AnimationState::duration(std::string_view clip) const {
  const ClipData* c = rig_ ? rig_->clip(clip) : nullptr;
  if (!c) {
    // Shares the "clip" key with findClip(), so a missing name is logged by whichever asks first.
    if (told_.first("clip", clip))
      logError("SKELETON", (rig_ ? rig_->name : std::string("<no rig>")) + ": duration: no clip '" +
                               std::string(clip) + "'");
    return 0;
  }
  return c->duration;
}

// Needs a current clip and a non-empty queue. With a 1 s loop at 2.3 s and no delay it gives 3; at
// exactly 2 s it also gives 3. The result may already lie in the past, and update() then switches
// without running the old clip further.
float AnimationState::nextStart() const {
  const Entry& next = queue_.front();
  if (next.delay > 0) return next.delay;
  float d = current_.clip->duration;
  if (!current_.loop || d <= 0) return d;
  return (std::floor(current_.time / d) + 1) * d;
}

void AnimationState::startNext() {
  current_ = queue_.front();
  queue_.pop_front();
  current_.time = 0;
  current_.fresh = true;
  if (!queue_.empty()) nextStart_ = nextStart();
}

void AnimationState::advance(Entry& e, float seconds) {
  const ClipData& clip = *e.clip;
  float from = e.time, to = e.time + seconds;
  bool fresh = e.fresh;  // events at exactly `from` (0) still due
  e.time = to;
  e.fresh = false;
  auto fireEvents = [&](float start) {
    for (const ClipEvent& ev : clip.events) {
      float at = start + ev.time;
      // The span excludes `from` and includes `to`, so an event landing exactly on a frame
      // boundary fires in one update, not in both.
      if ((at > from || (fresh && at == from)) && at <= to) fired_.push_back({&clip, &ev});
    }
  };
  float d = clip.duration;
  if (!e.loop || d <= 0) {
    fireEvents(0);
    // A finished clip stays current with its time past the end; the flag keeps later updates from
    // reporting completion again.
    if (!e.completed && to >= d) {
      e.completed = true;
      fired_.push_back({&clip, nullptr});
    }
    return;
  }
  // Cycle by cycle, in time order: the cycle's events, then its end.
  float start = std::floor(from / d) * d;
  // From 0.9 to 2.1 in a 1 s loop, this reports ends at 1 and 2. The cap limits callbacks only, as
  // e.time has already moved the full step.
  for (int n = 0; n < kMaxCyclesPerUpdate; ++n, start += d) {
    fireEvents(start);
    if (start + d > to) break;
    fired_.push_back({&clip, nullptr});
  }
}

void AnimationState::update(float seconds) {
  float step = seconds * timeScale_;
  if (step <= 0 || !current_.clip) return;
  std::shared_ptr<const RigData> keep = rig_;  // names stay valid if a callback swaps rigs
  fired_.clear();
  float left = step;
  while (true) {
    // With the clip at 0.9, 0.3 left and a switch due at 1.0, the old clip runs 0.1 and the new
    // one gets 0.2. Several short clips can pass in one update.
    if (!queue_.empty() && current_.time + left >= nextStart_) {
      float run = std::max(0.f, nextStart_ - current_.time);
      advance(current_, run);
      left -= run;
      startNext();
      continue;
    }
    advance(current_, left);
    break;
  }
  std::vector<Fired> fired;
  // Callbacks may call update() again, which clears fired_, so the walk uses its own list.
  fired.swap(fired_);
  for (const Fired& f : fired) {
    if (f.event) {
      if (onEvent_) onEvent_(f.clip->name, f.event->name);
    } else if (onComplete_) {
      onComplete_(f.clip->name);
    }
  }
}

}  // namespace engine
