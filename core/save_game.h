// SaveGame: the save object. It writes the first-run values, then holds the player's profile
// and the ledger every change of it goes through; settings and service flags it reads and
// writes in the store directly.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/currency_display.h"
#include "core/ledger.h"
#include "core/profile.h"
#include "engine/object/component.h"
#include "engine/object/component_ref.h"
#include "engine/object/single_instance.h"
#include "engine/store/settings_store.h"

namespace core {

class SaveGame : public engine::Component, public engine::SingleInstance<SaveGame> {
 public:
  explicit SaveGame(engine::SettingsStore& store);
  /// With no store to keep it in, the game plays on one in memory: nothing outlives the run,
  /// but everything that commits finds its save.
  SaveGame();

  /// The main keys, as StaticVar::keySaveGame; code names a key by its position here.
  std::vector<std::string> key;

  /// Claims the instance, then defaultKey() and checkTutorial(), then reads the profile.
  void awake() override;

  /// The player's profile; empty until awake() has read it.
  const Profile& profile() const;
  /// Commits a change of the profile through the ledger (see Ledger::commit), then shows it:
  /// a spent amount floats up beside its counter and the counters refresh.
  bool commit(std::string_view cause, const Ledger::Change& change);
  /// Null until awake() has read the profile.
  Ledger* ledger() { return ledger_.get(); }

  /// Stored text, or nullopt when absent (or not text). A profile key is answered from the
  /// profile, in its stored form.
  std::optional<std::string> getKey(std::string_view k) const;
  /// Stored integer, or 0 when absent; the second argument is ignored. A profile key is
  /// answered from the profile.
  int getKey(std::string_view k, int ignored) const;
  /// Writes a setting. A profile key is refused (logged): it changes only through commit().
  bool setKey(std::string_view str, std::string_view k);
  bool setKey(const char* str, std::string_view k) { return setKey(std::string_view(str), k); }
  bool setKey(int i, std::string_view k);
  bool checkKey(std::string_view k) const;
  void save();
  /// Deletes every key and saves.
  void reset();

  bool checkGold(int i) const;
  bool checkRuby(int i) const;
  /// Spends (i < 0, refused without change when the balance is short) or earns gold, as one
  /// ledger operation of its own.
  bool changeCoin(int i);
  bool changeDiamond(int i);

  /// Writes each first-run value whose key is absent; pays the starter gold once per store.
  void defaultKey();
  /// True when the first-play tutorial is complete; an unfinished one wipes the store.
  bool checkTutorial();

  /// The screen side of currency changes: a component of the current screen, so the reference
  /// clears itself when the screen goes. Null when no screen shows counters.
  void setCurrencyDisplay(engine::ComponentRef<CurrencyDisplay> display) { display_ = display; }
  CurrencyDisplay* currencyDisplay() const { return display_.get(); }

  engine::SettingsStore& store() const { return store_; }

 private:
  bool changeCurrency(Currency c, int i);
  bool refusedForProfile(std::string_view k) const;

  std::unique_ptr<engine::SettingsStore> ownStore_;  // the store in memory, when given none
  engine::SettingsStore& store_;
  std::unique_ptr<Ledger> ledger_;
  engine::ComponentRef<CurrencyDisplay> display_;
};

}  // namespace core
