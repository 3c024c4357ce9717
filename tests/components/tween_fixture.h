// A world stepped in exact 1/64 s frames, objects configured before they first appear (as a
// screen layout does), and a component that notes the calls tween events make by name.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/log.h"
#include "engine/object/world.h"

namespace componenttest {

constexpr float kFrame = 1 / 64.f;

/// Notes every "started" and "completed" call with the game time it came at.
class Recorder : public engine::Component {
 public:
  Recorder() {
    for (const char* op : {"started", "completed"})
      addOperation(op, [this, op](const engine::Value&) {
        calls.push_back(op);
        times.push_back(world().clock().time());
      });
  }
  int count(const std::string& op) const {
    int n = 0;
    for (const auto& c : calls) n += c == op;
    return n;
  }
  std::vector<std::string> calls;
  std::vector<double> times;
};

class TweenFixture : public testing::Test {
 protected:
  TweenFixture() {
    engine::setVerbose(false);
    recorder = &world.create("Recorder").addComponent<Recorder>();
  }
  ~TweenFixture() override { world.clear(); }

  /// An inactive object: components added to it wake when it is shown.
  engine::GameObject& hidden(std::string name) {
    engine::GameObject& o = world.create(std::move(name));
    o.setActive(false);
    return o;
  }
  /// Binds both events of a tween component to the recorder.
  template <class T>
  void record(T& tween) {
    tween.onStart.addCall(recorder->gameObject().handle(), "started");
    tween.onComplete.addCall(recorder->gameObject().handle(), "completed");
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) world.step(kFrame);
  }
  /// Frames of `seconds` (a multiple of 1/64).
  void run(double seconds) { frames(static_cast<int>(seconds * 64 + 0.5)); }

  engine::World world;
  Recorder* recorder = nullptr;
};

}  // namespace componenttest
