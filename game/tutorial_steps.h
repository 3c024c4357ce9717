// The two tutorials' step flags in the player's profile: reading, marking, and the calls the
// game makes when a step's action is done. The calls go to the tutorial on screen when there is
// one (its overlays hide and its step rules run), else they only mark the flags.
#pragma once

#include <string>
#include <string_view>

namespace core {
struct Profile;
}

namespace game {

/// Save keys of the flag texts.
inline constexpr std::string_view kFirstPlayTutorial = "Turtorial";
inline constexpr std::string_view kUpgradesTutorial = "TurtorialUpgrades";

/// The steps the game marks by what the player did, in the order the player meets them. The
/// lessons on screen teach every step; these are the ones an action elsewhere completes.
namespace first_play {
inline constexpr int kPlay = 3;         // PLAY on the menu's campaign entry
inline constexpr int kFirstLevel = 4;   // level 1 on the map: into the first battle
inline constexpr int kHealth = 5;       // the hero's health, in the first battle
inline constexpr int kAim = 6;          // the aim drag: the first shot does it
inline constexpr int kShootAll = 7;     // every enemy shot: the battle's end does it
inline constexpr int kBackToMenu = 8;   // MENU after the battle
inline constexpr int kOnMenu = 9;       // back on the menu
inline constexpr int kBench = 11;       // three gems on the bench
inline constexpr int kCraft = 12;       // the first gem crafted
inline constexpr int kChestOffer = 14;  // its button also does the chest's steps
inline constexpr int kChest = 17;       // the first chest bought
inline constexpr int kShopClosed = 19;  // the last step the chest offer's button does
inline constexpr int kGemSet = 23;      // gems set into the hero
inline constexpr int kLastLesson = 24;  // its button ends the lessons
inline constexpr int kNextPlay = 27;    // PLAY for the next battle
inline constexpr int kNextBattle = 28;  // the next battle starts: the tutorial's last step
}  // namespace first_play
namespace upgrades {
inline constexpr int kLostBattle = 0;  // the battle lost from the third level on starts it
inline constexpr int kIntro = 1;       // back on the menu
inline constexpr int kInfo = 3;        // a hero's card opened
inline constexpr int kLevelUp = 4;     // the hero levelled up: the tutorial's last step
}  // namespace upgrades

/// The steps that carry meaning: 29 first-play, 5 upgrades.
int tutorialSteps(std::string_view key);
/// True once the tutorial's finish marker ("TutorialFinish" / "TutorialUpgrades") is held.
bool tutorialFinished(const core::Profile& p, std::string_view key);
/// The same on the save's profile; false without a save.
bool tutorialFinished(std::string_view key);

/// The first step not yet done among the steps that carry meaning; that count when all are done
/// or nothing is held. A value with no open step that is not a clean list (too short, or an
/// entry other than "0" and "1") is logged once and read as its named default: every step done
/// once the finish marker is held, else the first-run flags.
int currentTutorialStep(const core::Profile& p, std::string_view key);
/// The same on the save's profile.
int currentTutorialStep(std::string_view key);

/// Inside an operation: marks steps 0 to `step` done in `p`'s flags; the rest are kept as they
/// were (a value read as its default is replaced by that default first).
void markTutorialSteps(core::Profile& p, std::string_view key, int step);
/// The same as an operation of its own ("tutorial <key> step <step>"); false when it was not
/// committed.
bool markTutorialSteps(std::string_view key, int step);

/// Inside an operation: the first-play tutorial's last step and its finish marker, together
/// (flags done without the marker would never finish it).
void finishFirstPlayTutorial(core::Profile& p);

/// The upgrades tutorial's last step: its flags and the "TutorialUpgrades" marker go together.
inline constexpr int kUpgradesLastStep = upgrades::kLevelUp;
/// The upgrades tutorial's marking inside an operation: true when `step` counted (the steps go
/// in order, the last one at any time); the last step sets "TutorialUpgrades" in `p` with its
/// flags.
bool markUpgradesStep(core::Profile& p, int step);
/// The same as an operation of its own ("upgrades tutorial step <step>"): true when `step`
/// counted and was committed.
bool markUpgradesStep(int step);

/// An action of the first-play tutorial done: steps 0 to `step` are marked done.
void setTutorial(int step);
/// An action of the upgrades tutorial done: counts only when `step` is the current step or the
/// last one (4); the last one also sets "TutorialUpgrades", which ends it.
void setUpgradesTutorial(int step);

}  // namespace game
