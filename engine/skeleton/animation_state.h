// Which clip a skeleton plays: one track (0) with a queue, a playback speed and callbacks.
#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/log_once.h"
#include "engine/skeleton/rig_data.h"

namespace engine {

/// Track 0 is the only track: the game plays one clip at a time and queues what follows.
///
/// Timing of a queued clip, counted from the moment the clip before it started:
///  - delay > 0: it starts `delay` seconds after that clip started (it may cut it short,
///    or hold the last frame of a finished one until then);
///  - delay <= 0: it starts when that clip ends; a looping clip ends at the end of the cycle
///    it is in when the queued clip becomes next.
/// The time left over in the frame of the switch carries into the new clip. A clip added
/// to an empty track starts at once.
///
/// A clip that does not loop holds its last frame when it ends and stays current until
/// something replaces it.
class AnimationState {
 public:
  /// Clip name; and for events, the event's name. Valid during the call.
  using CompleteFn = std::function<void(std::string_view clip)>;
  using EventFn = std::function<void(std::string_view clip, std::string_view event)>;

  AnimationState() = default;
  explicit AnimationState(std::shared_ptr<const RigData> rig) : rig_(std::move(rig)) {}
  /// Clears the track and forgets which missing clips were told.
  void setRig(std::shared_ptr<const RigData> rig);

  /// Plays `clip` from its start now, dropping the queue. False (nothing changes) for an
  /// unknown clip or a track other than 0, logged once per AnimationState and name: a
  /// character asks for its clips every frame.
  bool setAnimation(int track, std::string_view clip, bool loop);
  /// Queues `clip` after the last one queued (see the class comment for `delay`).
  bool addAnimation(int track, std::string_view clip, bool loop, float delay);
  void clearTrack(int track);

  /// Name of the clip playing on the track; empty when nothing plays.
  std::string_view currentName(int track = 0) const;
  const ClipData* currentClip() const { return current_.clip; }
  bool currentLoops() const { return current_.loop; }
  /// Seconds since the current clip started.
  float currentElapsed() const { return current_.time; }
  /// Where in the current clip the pose is: wrapped for a loop, held at the end otherwise.
  float currentClipTime() const;
  size_t queuedCount() const { return queue_.size(); }

  /// Length of a clip of the rig; 0 (logged once, as above) for an unknown one.
  float duration(std::string_view clip) const;

  /// Playback speed; 0 freezes the pose, negatives count as 0.
  float timeScale() const { return timeScale_; }
  void setTimeScale(float scale) { timeScale_ = scale < 0 ? 0 : scale; }

  /// Called when a clip reaches its end (every cycle of a loop) and when its playhead
  /// passes an event. Called after the track has moved, so they may set or queue clips.
  void setOnComplete(CompleteFn fn) { onComplete_ = std::move(fn); }
  void setOnEvent(EventFn fn) { onEvent_ = std::move(fn); }

  /// Moves the track on by `seconds` of game time, times timeScale().
  void update(float seconds);

 private:
  struct Entry {
    const ClipData* clip = nullptr;
    bool loop = false;
    float delay = 0;
    float time = 0;
    bool fresh = true;  // events at 0 not yet passed
    bool completed = false;
  };
  struct Fired {
    const ClipData* clip;
    const ClipEvent* event;  // null: completion
  };

  const ClipData* findClip(int track, std::string_view clip, const char* what) const;
  void startNext();
  float nextStart() const;
  void advance(Entry& e, float seconds);

  std::shared_ptr<const RigData> rig_;
  Entry current_;
  std::deque<Entry> queue_;
  float nextStart_ = 0;  // when queue_.front() starts, in the current clip's elapsed time
  float timeScale_ = 1;
  std::vector<Fired> fired_;
  CompleteFn onComplete_;
  EventFn onEvent_;
  mutable LogOnce told_;
};

}  // namespace engine
