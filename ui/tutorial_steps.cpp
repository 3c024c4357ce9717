// Tutorial flag reading and marking on the stored text, and the calls that reach the tutorials.
#include "ui/tutorial_steps.h"

#include <string>
#include <vector>

#include "core/save_game.h"
#include "core/static_var.h"
#include "core/tutorial_flags.h"
#include "engine/log.h"
#include "ui/turtorial.h"
#include "ui/turtorial_upgrades.h"

namespace ui {

namespace {
bool upgrades(std::string_view key) {
  return key == kUpgradesTutorial;
}

const std::string& firstRunFlags(std::string_view key) {
  return upgrades(key) ? core::StaticVar::turtorialKeyUpgrades : core::StaticVar::turtorialKey;
}

/// The flags as stored, or the default they are read as; logs a bad value once.
std::optional<std::string> readable(std::string_view key) {
  core::SaveGame* save = core::SaveGame::instance;
  if (!save) return std::nullopt;
  std::optional<std::string> text = save->getKey(key);
  if (!text) return std::nullopt;
  const size_t count = static_cast<size_t>(tutorialSteps(key));
  const std::string problem = core::flagProblem(*text, count);
  if (problem.empty()) return text;
  const bool open = core::firstOpenFlag(*text, count) < count;
  const std::string reading =
      open ? "only \"0\" entries count as open steps"
      : tutorialFinished(key)
          ? "the tutorial's finish marker is stored, so every step reads as done"
          : "it reads as the first-run flags";
  // Logged once per value and reading: the tutorials read their flags every half second.
  static std::string logged[2];
  std::string& last = logged[upgrades(key) ? 1 : 0];
  if (last != reading + *text) {
    last = reading + *text;
    engine::logError("TUTORIAL", "\"" + std::string(key) + "\" " + problem + "; " + reading);
  }
  if (open) return text;
  if (tutorialFinished(key)) {
    std::string done;
    for (size_t i = 0; i < count; ++i) done += i ? ",1" : "1";
    return done;
  }
  return firstRunFlags(key);
}
}  // namespace

int tutorialSteps(std::string_view key) {
  return upgrades(key) ? 5 : 29;
}

bool tutorialFinished(std::string_view key) {
  core::SaveGame* save = core::SaveGame::instance;
  return save && save->checkKey(upgrades(key) ? "TutorialUpgrades" : "TutorialFinish");
}

int currentTutorialStep(std::string_view key) {
  const size_t count = static_cast<size_t>(tutorialSteps(key));
  const std::optional<std::string> text = readable(key);
  if (!text) return static_cast<int>(count);
  return static_cast<int>(core::firstOpenFlag(*text, count));
}

void markTutorialSteps(std::string_view key, int step) {
  core::SaveGame* save = core::SaveGame::instance;
  if (!save || step < 0) return;
  const std::string text = readable(key).value_or(save->getKey(key).value_or(""));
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
  save->setKey(std::string_view(joined), key);
}

void setTutorial(int step) {
  if (Turtorial* tutorial = Turtorial::instance) {
    tutorial->setTutorial(step);
    return;
  }
  markTutorialSteps(kFirstPlayTutorial, step);
}

void setUpgradesTutorial(int step) {
  if (TurtorialUpgrades* tutorial = TurtorialUpgrades::instance) {
    tutorial->setTutorial(step);
    return;
  }
  markUpgradesStep(step);
}

}  // namespace ui
