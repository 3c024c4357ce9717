// Delayed calls and routine resumption, in the frame's update and end-of-frame phases.
#include "engine/time/scheduler.h"

#include <algorithm>

#include "engine/time/clock.h"

namespace engine {

// Delayed calls sit in a heap ordered by due time, while routines sit in a plain vector that both
// phases walk. Cancelling or stopping only nulls an entry's owner, so a callback can do it while a
// phase is running; the entry itself is removed later. The per-owner counts must change together
// with these lists, because the cancel and stop paths return early for an owner without a count.
// Deadlines and frame numbers come from the clock, so it has to be advanced before the update
// phase runs.
void Scheduler::invoke(Component* owner, ObjectHandle ownerObject, std::string name, float seconds,
                       std::function<void()> fn) {
  invokes_.push_back(
      {owner, ownerObject, std::move(name), clock_.time() + seconds, nextOrder_++, std::move(fn)});
  std::push_heap(invokes_.begin(), invokes_.end(), later);
  ++pendingInvokes_;
  ++invokesOf_[owner];
}

// Erasing at zero lets contains() on the map mean that the owner still has something pending.
void Scheduler::countDown(std::unordered_map<const Component*, uint32_t>& counts,
                          const Component* owner) {
  auto it = counts.find(owner);
  if (it != counts.end() && --it->second == 0) counts.erase(it);
}

void Scheduler::cancelWhere(const Component* owner,
                            const std::function<bool(const Invoke&)>& match) {
  if (!invokesOf_.contains(owner)) return;
  for (Invoke& i : invokes_)
    if (i.owner == owner && match(i)) {
      // The due time and order stay as they were, so the heap is still valid with the dead entry
      // inside.
      i.owner = nullptr;
      i.fn = nullptr;
      --pendingInvokes_;
      countDown(invokesOf_, owner);
    }
  // Cancelled calls wait in the heap until their time; drop them once they are the most.
  if (invokes_.size() > 64 && pendingInvokes_ < invokes_.size() / 2) {
    std::erase_if(invokes_, [](const Invoke& i) { return !i.owner; });
    // Erasing breaks the heap order, so it is rebuilt. With 100 entries the sweep happens at 49
    // live calls, not at 50.
    std::make_heap(invokes_.begin(), invokes_.end(), later);
  }
}

void Scheduler::cancelInvoke(const Component* owner, std::string_view name) {
  cancelWhere(owner, [&](const Invoke& i) { return i.name == name; });
}

void Scheduler::cancelInvokes(const Component* owner) {
  cancelWhere(owner, [](const Invoke&) { return true; });
}

bool Scheduler::isInvoking(const Component* owner, std::string_view name) const {
  if (!invokesOf_.contains(owner)) return false;
  return std::any_of(invokes_.begin(), invokes_.end(), [&](const Invoke& i) {
    return i.owner && i.owner == owner && i.name == name;
  });
}

// Must follow each suspension: a 0.5 s wait reached at game time 2.0 gets the deadline 2.5.
void Scheduler::arm(Running& r) {
  RoutineWait& w = r.routine.wait();
  if (w.kind == RoutineWait::Kind::GameSeconds) w.until = clock_.time() + w.seconds;
  if (w.kind == RoutineWait::Kind::RealSeconds) w.until = clock_.realTime() + w.seconds;
  r.frame = clock_.frameCount();
}

uint64_t Scheduler::start(Component* owner, ObjectHandle ownerObject, Routine routine) {
  if (!routine.valid()) return 0;
  routine.resume();
  // Ids start at 1, so 0 can stand for a routine that has nothing left to stop.
  if (routine.done()) return 0;
  uint64_t id = nextId_++;
  routines_.push_back({id, owner, ownerObject, std::move(routine), 0});
  arm(routines_.back());
  ++routinesOf_[owner];
  return id;
}

void Scheduler::dropRoutine(Running& r) {
  // A second drop stops here, so the owner's count falls once per routine.
  if (!r.owner) return;
  countDown(routinesOf_, r.owner);
  r.owner = nullptr;  // removed after the current pass
}

void Scheduler::stop(uint64_t id) {
  for (auto& r : routines_)
    if (r.id == id) dropRoutine(r);
}

void Scheduler::stopAll(const Component* owner) {
  if (!routinesOf_.contains(owner)) return;
  for (auto& r : routines_)
    if (r.owner == owner) dropRoutine(r);
}

void Scheduler::forget(const Component* owner) {
  cancelInvokes(owner);
  stopAll(owner);
}

bool Scheduler::due(Running& r, bool endOfFrame) const {
  const RoutineWait& w = r.routine.wait();
  using K = RoutineWait::Kind;
  if (endOfFrame) return w.kind == K::EndOfFrame;
  switch (w.kind) {
    case K::GameSeconds:
      return clock_.time() + 1e-9 >= w.until;
    case K::RealSeconds:
      return clock_.realTime() + 1e-9 >= w.until;
    case K::NextFrame:
      // A routine suspended in frame 7 resumes in frame 8 at the earliest, even if started during
      // an update phase.
      return clock_.frameCount() > r.frame;
    case K::Until:
      return !w.check || w.check();
    case K::None:
      return true;
    case K::EndOfFrame:
      return false;
  }
  return false;
}

void Scheduler::resumeWhere(bool endOfFrame) {
  // Index loop: resuming may start new routines (appended, run from the next pass).
  size_t n = routines_.size();
  for (size_t i = 0; i < n; ++i) {
    // Comes before due(), so a condition is not evaluated for an owner that is gone.
    if (routines_[i].owner && !alive(routines_[i].object)) dropRoutine(routines_[i]);
    if (!routines_[i].owner || !due(routines_[i], endOfFrame)) continue;
    // Move out while running: the vector may grow and reallocate during resume().
    Routine routine = std::move(routines_[i].routine);
    routine.resume();
    routines_[i].routine = std::move(routine);
    // A routine stopped during its own resume has a null owner by now and is not armed again.
    if (routines_[i].routine.done())
      dropRoutine(routines_[i]);
    else if (routines_[i].owner)
      arm(routines_[i]);
  }
  // Erasing only after the loop keeps the indexes valid.
  std::erase_if(routines_, [](const Running& r) { return r.owner == nullptr; });
}

void Scheduler::runUpdatePhase() {
  // Due calls by time, then in the order they were made; a call may schedule or cancel
  // others, and calls made during this pass wait for the next frame.
  const uint64_t madeBefore = nextOrder_;
  std::vector<Invoke> madeNow;
  while (!invokes_.empty() && invokes_.front().due <= clock_.time() + 1e-9) {
    std::pop_heap(invokes_.begin(), invokes_.end(), later);
    Invoke call = std::move(invokes_.back());
    invokes_.pop_back();
    if (!call.owner) continue;  // cancelled
    // If nextOrder_ was 12 at the start, a zero-delay call made during the pass gets 12 or more
    // and is parked. Otherwise a call that reschedules itself with no delay would keep this loop
    // going forever.
    if (call.order >= madeBefore) {
      madeNow.push_back(std::move(call));
      continue;
    }
    --pendingInvokes_;
    countDown(invokesOf_, call.owner);
    if (!alive(call.object)) continue;
    call.fn();
  }
  for (Invoke& call : madeNow) {
    // Parked calls were never counted down, so the counts stay untouched here.
    invokes_.push_back(std::move(call));
    std::push_heap(invokes_.begin(), invokes_.end(), later);
  }
  resumeWhere(false);
}

void Scheduler::runEndOfFramePhase() {
  resumeWhere(true);
}

}  // namespace engine
