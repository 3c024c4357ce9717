// SaveGame: store access, first-run values, currencies and the unfinished-tutorial wipe.
#include "core/save_game.h"

#include <cstdlib>
#include <limits>

#include "core/static_var.h"
#include "core/tutorial_flags.h"
#include "engine/log.h"
#include "engine/object/game_object.h"

namespace core {

SaveGame::SaveGame(engine::SettingsStore& store) : store_(store) {}

void SaveGame::awake() {
  if (!claimInstance()) return;
  key = StaticVar::keySaveGame;
  defaultKey();
  checkTutorial();
}

std::optional<std::string> SaveGame::getKey(std::string_view k) const {
  return store_.getText(k);
}

int SaveGame::getKey(std::string_view k, int) const {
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
  return store_.setText(k, str);
}

bool SaveGame::setKey(int i, std::string_view k) {
  return store_.setInt(k, i);
}

bool SaveGame::checkKey(std::string_view k) const {
  return store_.has(k);
}

void SaveGame::save() {
  store_.save();
}

void SaveGame::reset() {
  store_.clear();
  store_.save();
}

bool SaveGame::checkGold(int i) const {
  return static_cast<int64_t>(getKey(StaticVar::keySaveGame[1], 0)) >= std::llabs(i);
}

bool SaveGame::checkRuby(int i) const {
  return static_cast<int64_t>(getKey(StaticVar::keySaveGame[2], 0)) >= std::llabs(i);
}

bool SaveGame::changeCurrency(const std::string& k, int i, int kind) {
  int64_t balance = getKey(k, 0);
  if (i < 0 && balance < -static_cast<int64_t>(i)) return false;
  int64_t next = balance + i;
  // A balance past the 32-bit range would read back as 0: refuse instead of losing it all.
  if (next > std::numeric_limits<int>::max()) {
    engine::logError("SAVE", "'" + k + "' would overflow; change refused");
    return false;
  }
  if (!store_.setInt(k, next)) return false;
  store_.save();
  if (CurrencyDisplay* display = display_.get()) {
    if (i < 0) display->setpoolDiamondGold(kind, i);
    if (kind == 0)
      display->setCoin();
    else
      display->setDiamond();
  }
  return true;
}

bool SaveGame::changeCoin(int i) {
  return changeCurrency(StaticVar::keySaveGame[1], i, 0);
}

bool SaveGame::changeDiamond(int i) {
  return changeCurrency(StaticVar::keySaveGame[2], i, 1);
}

void SaveGame::defaultKey() {
  // All or nothing: a kill in the middle must not leave a half-filled store behind.
  engine::StoreTransaction group(store_);
  const auto& k = StaticVar::keySaveGame;
  auto text = [&](size_t pos, const std::string& v) {
    if (!checkKey(k[pos])) setKey(std::string_view(v), k[pos]);
  };
  auto integer = [&](size_t pos, int v) {
    if (!checkKey(k[pos])) setKey(v, k[pos]);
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
  if (!checkKey(k[17])) {
    setKey(0, k[17]);
    if (!checkGold(1000)) changeCoin(1000);
  }
  if (!group.commit()) engine::logError("SAVE", "the first-run values could not be written");
  save();
}

bool SaveGame::checkTutorial() {
  // Steps 0 to 28 are the first-play tutorial; later entries are never read.
  constexpr size_t kSteps = 29;
  const std::optional<std::string> stored = getKey(StaticVar::keySaveGame[10]);
  const std::string flags = stored.value_or("");
  const auto entries = readFlags(flags, kSteps);
  if (entries[0] == "0") return false;
  if (firstOpenFlag(flags, kSteps) == kSteps) {
    const std::string problem = stored ? flagProblem(flags, kSteps) : std::string();
    if (problem.empty()) return true;
    // No open step, but no clean list either: the finish marker tells whether it was played.
    if (checkKey("TutorialFinish")) {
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
