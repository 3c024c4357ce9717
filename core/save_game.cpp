// SaveGame: store access, first-run values, currencies and the unfinished-tutorial wipe.
#include "core/save_game.h"

#include <algorithm>
#include <cstdlib>
#include <limits>

#include "core/static_var.h"
#include "core/tutorial_flags.h"
#include "engine/log.h"
#include "engine/object/game_object.h"

namespace core {

SaveGame::SaveGame(engine::SettingsStore& store) : store_(store) {}

SaveGame::SaveGame() : ownStore_(engine::SettingsStore::openInMemory()), store_(*ownStore_) {}

void SaveGame::awake() {
  if (!claimInstance()) return;
  key = StaticVar::keySaveGame;
  defaultKey();
  checkTutorial();
  ledger_ = std::make_unique<Ledger>(store_, readProfile(store_));
}

const Profile& SaveGame::profile() const {
  static const Profile kNone;
  return ledger_ ? ledger_->profile() : kNone;
}

bool SaveGame::commit(std::string_view cause, const Ledger::Change& change) {
  if (!ledger_) {
    engine::logError("SAVE", std::string(cause) + " refused: the profile is not read yet");
    return false;
  }
  const Profile before = ledger_->profile();
  if (!ledger_->commit(cause, change)) return false;
  const Profile& after = ledger_->profile();
  if (CurrencyDisplay* display = display_.get()) {
    if (after.coin < before.coin) display->setpoolDiamondGold(0, after.coin - before.coin);
    if (after.diamond < before.diamond)
      display->setpoolDiamondGold(1, after.diamond - before.diamond);
    if (after.coin != before.coin) display->setCoin();
    if (after.diamond != before.diamond) display->setDiamond();
  }
  return true;
}

bool SaveGame::refusedForProfile(std::string_view k) const {
  if (!ledger_ || !isProfileKey(k)) return false;
  engine::logError("SAVE", "\"" + std::string(k) + "\" is part of the profile: written only " +
                               "through the ledger, never on its own");
  return true;
}

std::optional<std::string> SaveGame::getKey(std::string_view k) const {
  if (ledger_ && isProfileKey(k)) {
    if (!isProfileTextKey(k)) return std::nullopt;
    if (profile().unreadable.count(k)) return store_.getText(k);
    return storedText(profile(), k);
  }
  return store_.getText(k);
}

int SaveGame::getKey(std::string_view k, int) const {
  if (ledger_ && isProfileKey(k)) return storedCount(profile(), k).value_or(0);
  auto v = store_.getInt(k);
  if (!v) return 0;
  // Values are written as 32-bit integers; anything wider came from outside the game.
  if (*v > std::numeric_limits<int>::max() || *v < std::numeric_limits<int>::min()) {
    engine::logError("SAVE", "value of '" + std::string(k) + "' is out of range; reading 0");
    return 0;
  }
  return static_cast<int>(*v);
}

bool SaveGame::setKey(std::string_view str, std::string_view k) {
  if (refusedForProfile(k)) return false;
  return store_.setText(k, str);
}

bool SaveGame::setKey(int i, std::string_view k) {
  if (refusedForProfile(k)) return false;
  return store_.setInt(k, i);
}

bool SaveGame::checkKey(std::string_view k) const {
  // Marks are present or not in the profile; the main keys are asked of the store, which holds
  // them from the first-run values on (the few written later, such as "Version", may be absent).
  if (ledger_ && isProfileKey(k) && profile().hasMark(k)) return true;
  const auto keys = profileKeys();
  if (ledger_ && isProfileKey(k) && std::find(keys.begin(), keys.end(), k) == keys.end())
    return false;
  return store_.has(k);
}

void SaveGame::save() {
  store_.save();
}

void SaveGame::reset() {
  store_.clear();
  store_.save();
  if (ledger_) ledger_->reload();
}

bool SaveGame::checkGold(int i) const {
  const int64_t balance = ledger_ ? profile().coin : getKey(StaticVar::keySaveGame[1], 0);
  return balance >= std::llabs(i);
}

bool SaveGame::checkRuby(int i) const {
  const int64_t balance = ledger_ ? profile().diamond : getKey(StaticVar::keySaveGame[2], 0);
  return balance >= std::llabs(i);
}

bool SaveGame::changeCurrency(Currency c, int i) {
  const char* cause = c == Currency::Gold ? "changeCoin" : "changeDiamond";
  return commit(std::string(cause) + " " + std::to_string(i), [c, i](Profile& p) {
    if (i < 0) return spend(p, c, -int64_t{i});
    earn(p, c, i);
    return true;
  });
}

bool SaveGame::changeCoin(int i) {
  return changeCurrency(Currency::Gold, i);
}

bool SaveGame::changeDiamond(int i) {
  return changeCurrency(Currency::Diamond, i);
}

void SaveGame::defaultKey() {
  // All or nothing: a kill in the middle must not leave a half-filled store behind. Written
  // to the store itself: the profile is read from what this leaves.
  engine::StoreTransaction group(store_);
  const auto& k = StaticVar::keySaveGame;
  auto text = [&](size_t pos, const std::string& v) {
    if (!store_.has(k[pos])) store_.setText(k[pos], v);
  };
  auto integer = [&](size_t pos, int v) {
    if (!store_.has(k[pos])) store_.setInt(k[pos], v);
  };
  text(0, "");
  for (size_t pos : {1u, 2u, 3u, 4u}) integer(pos, 0);
  text(5, "Archer_1");
  text(6, "Archer_1");
  text(10, StaticVar::turtorialKey);
  text(18, StaticVar::turtorialKeyUpgrades);
  text(11, StaticVar::levelDefault);
  integer(12, 0);
  text(13, StaticVar::itemSaveDefault);
  text(14, StaticVar::gemSaveDefault);
  text(15, StaticVar::archerInforDefault);
  text(16, "0_0_0");
  // Settings read 0 as on; these two start off so a new player gets the game as it was made.
  integer(19, 1);
  integer(20, 1);
  if (!store_.has(k[17])) {
    store_.setInt(k[17], 0);
    // The starter gold, once per store; a balance that does not read is left alone.
    const auto coin = store_.getInt(k[1]);
    if (coin && *coin < 1000) store_.setInt(k[1], *coin + 1000);
  }
  if (!group.commit()) engine::logError("SAVE", "the first-run values could not be written");
  save();
  if (ledger_) ledger_->reload();
}

bool SaveGame::checkTutorial() {
  // Steps 0 to 28 are the first-play tutorial; later entries are never read.
  constexpr size_t kSteps = 29;
  // Read from the store itself: this runs before the profile is read from what it leaves.
  const std::optional<std::string> stored = store_.getText(StaticVar::keySaveGame[10]);
  const std::string flags = stored.value_or("");
  const auto entries = readFlags(flags, kSteps);
  if (entries[0] == "0") return false;
  if (firstOpenFlag(flags, kSteps) == kSteps) {
    const std::string problem = stored ? flagProblem(flags, kSteps) : std::string();
    if (problem.empty()) return true;
    // No open step, but no clean list either: the finish marker tells whether it was played.
    if (store_.has("TutorialFinish")) {
      engine::logError("SAVE", "\"Turtorial\" " + problem +
                                   "; \"TutorialFinish\" is stored, so it counts as finished");
      return true;
    }
    engine::logError("SAVE", "\"Turtorial\" " + problem + "; it counts as not finished");
  }
  engine::logInfo("SAVE", "first-play tutorial not finished: the save starts fresh");
  // The wipe and the fresh values land together, or the old store stays as it was.
  engine::StoreTransaction group(store_);
  reset();
  defaultKey();
  if (!group.commit())
    engine::logError("SAVE", "the fresh start could not be written; the save is kept as it was");
  return false;
}

}  // namespace core
