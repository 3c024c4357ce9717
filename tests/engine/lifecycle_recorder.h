// A component that writes down every lifecycle call it gets, for the engine's tests.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/object/component.h"

namespace enginetest {

using Log = std::vector<std::string>;

inline constexpr uint32_t kEveryHook =
    engine::kHookUpdate | engine::kHookLateUpdate | engine::kHookFixedUpdate;

/// Appends "<tag>.<call>" to a shared log, so the order across components shows.
class Recorder : public engine::Component {
 public:
  Recorder(Log& log, std::string tag, uint32_t hooks = engine::kHookNone)
      : log_(log), tag_(std::move(tag)) {
    useHooks(hooks);
  }
  void awake() override { note("awake"); }
  void onEnable() override { note("onEnable"); }
  void start() override { note("start"); }
  void update() override { note("update"); }
  void lateUpdate() override { note("lateUpdate"); }
  void fixedUpdate() override { note("fixedUpdate"); }
  void onDisable() override { note("onDisable"); }
  void onDestroy() override { note("onDestroy"); }

 private:
  void note(std::string_view call) { log_.push_back(tag_ + "." + std::string(call)); }
  Log& log_;
  std::string tag_;
};

/// The entries of `log` that start with `prefix`.
inline Log entriesOf(const Log& log, std::string_view prefix) {
  Log out;
  for (const auto& e : log)
    if (std::string_view(e).starts_with(prefix)) out.push_back(e);
  return out;
}

}  // namespace enginetest
