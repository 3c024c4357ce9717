// Delayed named calls and routines, each owned by a component and dropped with it.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/object/handle.h"
#include "engine/time/routine.h"

namespace engine {

class Clock;
class Component;

class Scheduler {
 public:
  explicit Scheduler(const Clock& clock) : clock_(clock) {}

  /// Runs `fn` when game time has advanced by `seconds`; identified by (owner, name).
  void invoke(Component* owner, ObjectHandle ownerObject, std::string name, float seconds,
              std::function<void()> fn);
  void cancelInvoke(const Component* owner, std::string_view name);
  void cancelInvokes(const Component* owner);
  bool isInvoking(const Component* owner, std::string_view name) const;

  /// Runs the routine to its first wait now; returns its id (0 if it finished at once).
  uint64_t start(Component* owner, ObjectHandle ownerObject, Routine routine);
  void stop(uint64_t id);
  void stopAll(const Component* owner);
  /// Everything scheduled for a component that is going away.
  void forget(const Component* owner);

  /// Update phase: due delayed calls, then routines waiting on time, next frame or a condition.
  void runUpdatePhase();
  /// After drawing: routines waiting for the end of the frame.
  void runEndOfFramePhase();

  size_t pendingInvokes() const { return invokes_.size(); }
  size_t runningRoutines() const { return routines_.size(); }

 private:
  struct Invoke {
    Component* owner;
    ObjectHandle object;
    std::string name;
    double due;
    uint64_t order;
    std::function<void()> fn;
  };
  struct Running {
    uint64_t id;
    Component* owner;
    ObjectHandle object;
    Routine routine;
    uint64_t frame;  // frame in which it last suspended (NextFrame resumes on a later one)
  };
  void arm(Running& r);
  bool due(Running& r, bool endOfFrame) const;
  void resumeWhere(bool endOfFrame);

  const Clock& clock_;
  std::vector<Invoke> invokes_;
  std::vector<Running> routines_;
  uint64_t nextId_ = 1;
  uint64_t nextOrder_ = 0;
};

}  // namespace engine
