// Routines: C++20 coroutines that wait on game time, real time, the next frame or a condition.
#pragma once

#include <coroutine>
#include <exception>
#include <functional>
#include <type_traits>
#include <utility>

namespace engine {

/// What a suspended routine is waiting for; the scheduler resumes it when it holds.
struct RoutineWait {
  enum class Kind { None, GameSeconds, RealSeconds, NextFrame, EndOfFrame, Until };
  Kind kind = Kind::None;
  double until = 0;             // clock time at which GameSeconds / RealSeconds ends
  float seconds = 0;            // requested length, turned into `until` by the scheduler
  std::function<bool()> check;  // Until
};

/// Waits `s` seconds of scaled game time (stops while the game is paused).
struct WaitSeconds {
  float s;
};
/// Waits `s` seconds of real time (runs while the game is paused).
struct WaitRealSeconds {
  float s;
};
/// Resumes in the next frame's update phase.
struct NextFrame {};
/// Resumes after this frame has been drawn.
struct EndOfFrame {};
/// Resumes in the first update phase in which `check` returns true (checked each frame).
struct WaitUntil {
  // gcc 12 copies a co_await's temporaries bit for bit and destroys every copy, so a check
  // that owns anything (a shared_ptr, a string, a std::function) is freed twice. Only checks
  // std::function keeps inline and that need no destructor are taken: capture by reference.
  template <class F>
  WaitUntil(F f) : check(std::move(f)) {
    static_assert(std::is_trivially_copyable_v<F> && sizeof(F) <= 2 * sizeof(void*),
                  "WaitUntil: capture only references or pointers (see the comment above)");
  }
  std::function<bool()> check;
};

class Routine {
 public:
  struct promise_type {
    RoutineWait wait;
    Routine get_return_object() {
      return Routine{std::coroutine_handle<promise_type>::from_promise(*this)};
    }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { std::terminate(); }

    struct Awaiter {
      promise_type* p;
      bool await_ready() const noexcept { return false; }
      void await_suspend(std::coroutine_handle<>) const noexcept {}
      void await_resume() const noexcept {}
    };
    Awaiter await_transform(WaitSeconds w) {
      wait = {RoutineWait::Kind::GameSeconds, 0, w.s, {}};
      return {this};
    }
    Awaiter await_transform(WaitRealSeconds w) {
      wait = {RoutineWait::Kind::RealSeconds, 0, w.s, {}};
      return {this};
    }
    Awaiter await_transform(NextFrame) {
      wait = {RoutineWait::Kind::NextFrame, 0, 0, {}};
      return {this};
    }
    Awaiter await_transform(EndOfFrame) {
      wait = {RoutineWait::Kind::EndOfFrame, 0, 0, {}};
      return {this};
    }
    Awaiter await_transform(WaitUntil w) {
      wait = {RoutineWait::Kind::Until, 0, 0, std::move(w.check)};
      return {this};
    }
  };

  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle h) : handle_(h) {}
  Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) {
      reset();
      handle_ = std::exchange(o.handle_, {});
    }
    return *this;
  }
  ~Routine() { reset(); }

  bool valid() const { return static_cast<bool>(handle_); }
  bool done() const { return !handle_ || handle_.done(); }
  /// Runs the routine up to its next wait.
  void resume() {
    if (handle_ && !handle_.done()) handle_.resume();
  }
  RoutineWait& wait() { return handle_.promise().wait; }

 private:
  void reset() {
    if (handle_) handle_.destroy();
    handle_ = {};
  }
  Handle handle_;
};

}  // namespace engine
