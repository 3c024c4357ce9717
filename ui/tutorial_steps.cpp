// Tutorial flag reading and marking on the stored text.
#include "ui/tutorial_steps.h"

#include <string>
#include <vector>

#include "core/save_game.h"
#include "core/tutorial_flags.h"

namespace ui {

namespace {
size_t stepsOf(std::string_view key) {
  return key == kUpgradesTutorial ? 5 : 29;
}
}  // namespace

int currentTutorialStep(std::string_view key) {
  core::SaveGame* save = core::SaveGame::instance;
  const size_t count = stepsOf(key);
  if (!save) return static_cast<int>(count);
  const auto text = save->getKey(key);
  if (!text) return static_cast<int>(count);
  return static_cast<int>(core::firstOpenFlag(*text, count));
}

void markTutorialSteps(std::string_view key, int step) {
  core::SaveGame* save = core::SaveGame::instance;
  if (!save || step < 0) return;
  const std::string text = save->getKey(key).value_or("");
  std::vector<std::string> flags;
  size_t start = 0;
  for (;;) {
    const size_t comma = text.find(',', start);
    flags.push_back(text.substr(start, comma - start));
    if (comma == std::string::npos) break;
    start = comma + 1;
  }
  while (flags.size() <= static_cast<size_t>(step)) flags.push_back("0");
  for (int i = 0; i <= step; ++i) flags[static_cast<size_t>(i)].assign(1, '1');
  std::string joined;
  for (size_t i = 0; i < flags.size(); ++i) joined += (i ? "," : "") + flags[i];
  save->setKey(std::string_view(joined), key);
}

void setTutorial(int step) {
  markTutorialSteps(kFirstPlayTutorial, step);
}

void setUpgradesTutorial(int step) {
  constexpr int kLastStep = 4;
  if (step != kLastStep && currentTutorialStep(kUpgradesTutorial) != step) return;
  markTutorialSteps(kUpgradesTutorial, step);
  if (step == kLastStep)
    if (core::SaveGame* save = core::SaveGame::instance) save->setKey(1, "TutorialUpgrades");
}

}  // namespace ui
