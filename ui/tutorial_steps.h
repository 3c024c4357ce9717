// The two tutorials' stored step flags, as the UI controller reads and marks them before a
// screen change.
#pragma once

#include <string_view>

namespace ui {

/// Save keys of the flag texts.
inline constexpr std::string_view kFirstPlayTutorial = "Turtorial";
inline constexpr std::string_view kUpgradesTutorial = "TurtorialUpgrades";

/// The first step not yet done among the steps that carry meaning (29 first-play, 5
/// upgrades); that count when all are done or nothing is stored.
int currentTutorialStep(std::string_view key);
/// Marks steps 0 to `step` done in the stored flags; the rest are kept as they were.
void markTutorialSteps(std::string_view key, int step);

/// An action of the first-play tutorial done: steps 0 to `step` are marked done.
void setTutorial(int step);
/// An action of the upgrades tutorial done: counts only when `step` is the current step or the
/// last one (4); the last one also stores "TutorialUpgrades", which ends it.
void setUpgradesTutorial(int step);

}  // namespace ui
