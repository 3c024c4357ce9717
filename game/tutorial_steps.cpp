// Tutorial flag reading and marking on the profile, and the calls that reach the tutorials.
#include "game/tutorial_steps.h"

#include <string>
#include <vector>

#include "core/ledger.h"
#include "core/profile.h"
#include "core/save_game.h"
#include "core/static_var.h"
#include "core/tutorial_flags.h"
#include "engine/log.h"
#include "engine/object/wiring.h"
#include "game/views.h"

namespace game {

namespace {
constexpr int kFirstPlayLastStep = first_play::kNextBattle;

bool isUpgrades(std::string_view key) {
  return key == kUpgradesTutorial;
}

const std::string& flagsOf(const core::Profile& p, std::string_view key) {
  return isUpgrades(key) ? p.turtorialUpgrades : p.turtorial;
}

std::string& flagsOf(core::Profile& p, std::string_view key) {
  return isUpgrades(key) ? p.turtorialUpgrades : p.turtorial;
}

const std::string& firstRunFlags(std::string_view key) {
  return isUpgrades(key) ? core::StaticVar::turtorialKeyUpgrades : core::StaticVar::turtorialKey;
}

/// The flags as held, or the default they are read as; logs a bad value once. Empty (nothing
/// stored) has no steps to show.
std::string readable(const core::Profile& p, std::string_view key) {
  const std::string& text = flagsOf(p, key);
  if (text.empty()) return text;
  const size_t count = static_cast<size_t>(tutorialSteps(key));
  const std::string problem = core::flagProblem(text, count);
  if (problem.empty()) return text;
  const bool open = core::firstOpenFlag(text, count) < count;
  const bool finished = tutorialFinished(p, key);
  const std::string reading =
      open       ? "only \"0\" entries count as open steps"
      : finished ? "the tutorial's finish marker is stored, so every step reads as done"
                 : "it reads as the first-run flags";
  // Logged once per value and reading: the tutorials read their flags every half second.
  static std::string logged[2];
  std::string& last = logged[isUpgrades(key) ? 1 : 0];
  if (last != reading + text) {
    last = reading + text;
    engine::logError("TUTORIAL", "\"" + std::string(key) + "\" " + problem + "; " + reading);
  }
  if (open) return text;
  if (finished) {
    std::string done;
    for (size_t i = 0; i < count; ++i) done += i ? ",1" : "1";
    return done;
  }
  return firstRunFlags(key);
}
}  // namespace

int tutorialSteps(std::string_view key) {
  return isUpgrades(key) ? 5 : 29;
}

bool tutorialFinished(const core::Profile& p, std::string_view key) {
  return p.hasMark(isUpgrades(key) ? "TutorialUpgrades" : "TutorialFinish");
}

// The two questions below are optional: asked on a screen without a save (tests'), the
// tutorials read as not finished and no step as open.
bool tutorialFinished(std::string_view key) {
  const core::SaveGame* save = core::SaveGame::instance;
  return save && tutorialFinished(save->profile(), key);
}

int currentTutorialStep(const core::Profile& p, std::string_view key) {
  const size_t count = static_cast<size_t>(tutorialSteps(key));
  const std::string text = readable(p, key);
  if (text.empty()) return static_cast<int>(count);
  return static_cast<int>(core::firstOpenFlag(text, count));
}

int currentTutorialStep(std::string_view key) {
  const core::SaveGame* save = core::SaveGame::instance;
  if (!save) return tutorialSteps(key);
  return currentTutorialStep(save->profile(), key);
}

void markTutorialSteps(core::Profile& p, std::string_view key, int step) {
  if (step < 0) return;
  const std::string text = readable(p, key);
  std::vector<std::string> flags;
  size_t start = 0;
  for (;;) {
    const size_t comma = text.find(',', start);
    flags.push_back(text.substr(start, comma - start));
    if (comma == std::string::npos) break;
    start = comma + 1;
  }
  // A short list is written whole: its missing steps are open.
  const size_t count = static_cast<size_t>(tutorialSteps(key));
  while (flags.size() <= static_cast<size_t>(step) || flags.size() < count) flags.push_back("0");
  // A garbage entry among the steps was read as done (only "0" is open): written so, it keeps
  // reading that way once the last open step is marked, instead of turning into the defaults.
  const auto read = core::readFlags(text, count);
  for (size_t i = 0; i < count && i < read.size(); ++i)
    if (read[i] != "0" && read[i] != "1") flags[i].assign(1, '1');
  for (int i = 0; i <= step; ++i) flags[static_cast<size_t>(i)].assign(1, '1');
  std::string joined;
  for (size_t i = 0; i < flags.size(); ++i) joined += (i ? "," : "") + flags[i];
  flagsOf(p, key) = std::move(joined);
}

bool markTutorialSteps(std::string_view key, int step) {
  core::SaveGame* save = engine::required<core::SaveGame>("game::markTutorialSteps");
  if (!save || step < 0) return false;
  return save->commit("tutorial " + std::string(key) + " step " + std::to_string(step),
                      [&](core::Profile& p) {
                        markTutorialSteps(p, key, step);
                        return true;
                      });
}

void finishFirstPlayTutorial(core::Profile& p) {
  markTutorialSteps(p, kFirstPlayTutorial, kFirstPlayLastStep);
  core::raiseMark(p, "TutorialFinish", 1);
}

bool markUpgradesStep(core::Profile& p, int step) {
  constexpr int kLast = kUpgradesLastStep;
  if (step != kLast && currentTutorialStep(p, kUpgradesTutorial) != step) return false;
  markTutorialSteps(p, kUpgradesTutorial, step);
  // Both or neither: flags done without the marker would leave the tutorial never ending.
  if (step == kLast) core::raiseMark(p, "TutorialUpgrades", 1);
  return true;
}

bool markUpgradesStep(int step) {
  core::SaveGame* save = engine::required<core::SaveGame>("game::markUpgradesStep");
  if (!save) return false;
  return save->commit("upgrades tutorial step " + std::to_string(step),
                      [&](core::Profile& p) { return markUpgradesStep(p, step); });
}

void setTutorial(int step) {
  if (TutorialView* tutorial = views().firstPlayTutorial) {
    tutorial->stepDone(step);
    return;
  }
  markTutorialSteps(kFirstPlayTutorial, step);
}

void setUpgradesTutorial(int step) {
  if (TutorialView* tutorial = views().upgradesTutorial) {
    tutorial->stepDone(step);
    return;
  }
  markUpgradesStep(step);
}

}  // namespace game
