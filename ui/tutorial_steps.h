// The two tutorials' stored step flags: reading, marking, and the calls the game makes when a
// step's action is done. The calls go to the tutorial on screen when there is one (its overlays
// hide and its step rules run), else they only mark the flags.
#pragma once

#include <string>
#include <string_view>

namespace ui {

/// Save keys of the flag texts.
inline constexpr std::string_view kFirstPlayTutorial = "Turtorial";
inline constexpr std::string_view kUpgradesTutorial = "TurtorialUpgrades";

/// The steps that carry meaning: 29 first-play, 5 upgrades.
int tutorialSteps(std::string_view key);
/// True once the tutorial's finish marker ("TutorialFinish" / "TutorialUpgrades") is stored.
bool tutorialFinished(std::string_view key);

/// The first step not yet done among the steps that carry meaning; that count when all are done
/// or nothing is stored. A value with no open step that is not a clean list (too short, or an
/// entry other than "0" and "1") is logged once and read as its named default: every step done
/// once the finish marker is stored, else the first-run flags.
int currentTutorialStep(std::string_view key);
/// Marks steps 0 to `step` done in the stored flags; the rest are kept as they were (a value
/// read as its default is replaced by that default first).
void markTutorialSteps(std::string_view key, int step);

/// An action of the first-play tutorial done: steps 0 to `step` are marked done.
void setTutorial(int step);
/// An action of the upgrades tutorial done: counts only when `step` is the current step or the
/// last one (4); the last one also stores "TutorialUpgrades", which ends it.
void setUpgradesTutorial(int step);

}  // namespace ui
