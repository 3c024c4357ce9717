// Delayed named calls and routines, each owned by a component and dropped with it.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/object/handle.h"
#include "engine/time/routine.h"

namespace engine {

class Clock;
class Component;

class Scheduler {
 public:
  explicit Scheduler(const Clock& clock) : clock_(clock) {}

  /// How the scheduler tells that an owner's object still lives; checked before every call and
  /// every resumption, so nothing runs for an object that is gone or on its way out.
  void setLiveness(std::function<bool(ObjectHandle)> alive) { alive_ = std::move(alive); }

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

  size_t pendingInvokes() const { return pendingInvokes_; }
  size_t runningRoutines() const { return routines_.size(); }

 private:
  struct Invoke {
    Component* owner;  // null once cancelled; dropped when it reaches the top of the heap
    ObjectHandle object;
    std::string name;
    double due;
    uint64_t order;
    std::function<void()> fn;
  };
  // Min-heap on (due, order): the next call is found without scanning the others.
  static bool later(const Invoke& a, const Invoke& b) {
    return a.due > b.due || (a.due == b.due && a.order > b.order);
  }
  void cancelWhere(const Component* owner, const std::function<bool(const Invoke&)>& match);
  static void countDown(std::unordered_map<const Component*, uint32_t>& counts,
                        const Component* owner);
  bool alive(ObjectHandle h) const { return !alive_ || alive_(h); }
  struct Running {
    uint64_t id;
    Component* owner;
    ObjectHandle object;
    Routine routine;
    uint64_t frame;  // frame in which it last suspended (NextFrame resumes on a later one)
  };
  void arm(Running& r);
  void dropRoutine(Running& r);
  bool due(Running& r, bool endOfFrame) const;
  void resumeWhere(bool endOfFrame);

  const Clock& clock_;
  std::vector<Invoke> invokes_;
  std::vector<Running> routines_;
  size_t pendingInvokes_ = 0;
  uint64_t nextId_ = 1;
  uint64_t nextOrder_ = 0;
  std::function<bool(ObjectHandle)> alive_;
  // Pending calls and running routines per owner: an owner with none (most components going
  // inactive or away) is let go without a scan.
  std::unordered_map<const Component*, uint32_t> invokesOf_;
  std::unordered_map<const Component*, uint32_t> routinesOf_;
};

}  // namespace engine
