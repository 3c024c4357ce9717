// The soak run (--soak N): the built-in player plays N battles in a row, campaign and bird hunt
// in turn with a trip through the menu between them, and the resident memory is logged after
// each so a slow leak shows as a rising line.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "engine/object/component.h"

namespace app {

/// VmRSS in kB from the text of /proc/self/status; nullopt when it is not there.
std::optional<long> parseResidentKb(std::string_view status);
/// This process's resident memory in kB; nullopt off Linux or when /proc cannot be read.
std::optional<long> residentKb();

/// Resident memory may end at most this part above what it was after `kSoakBaseBattle`.
constexpr double kSoakGrowthAllowed = 0.10;
constexpr int kSoakBaseBattle = 10;
/// True when `last` kB is within the allowed growth over `base` kB.
bool soakMemoryHeld(long base, long last);

class Soak : public engine::Component {
 public:
  /// Plays `battles` battles, then calls `finish` with the run's exit code.
  Soak(int battles, std::function<void(int)> finish);
  ~Soak() override;

  void update() override;

  int played() const { return played_; }
  bool done() const { return done_; }

 private:
  void onEvent(std::string_view line);
  void battleEnded(bool campaign);
  void end();

  enum class Phase { Start, Battle, Result, Menu };
  int battles_;
  std::function<void(int)> finish_;
  int played_ = 0;
  bool done_ = false;
  bool nextIsHunt_ = false;
  Phase phase_ = Phase::Start;
  double phaseSince_ = 0;
  std::optional<long> baseKb_, lastKb_;
};

/// A kept object that runs the soak.
Soak& startSoak(engine::World& world, int battles, std::function<void(int)> finish);

}  // namespace app
