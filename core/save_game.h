// SaveGame: the one way game code reads and writes the settings store; first-run values
// and the two currencies.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/currency_display.h"
#include "engine/object/component.h"
#include "engine/object/component_ref.h"
#include "engine/object/single_instance.h"
#include "engine/store/settings_store.h"

namespace core {

class SaveGame : public engine::Component, public engine::SingleInstance<SaveGame> {
 public:
  explicit SaveGame(engine::SettingsStore& store);

  /// The main keys, as StaticVar::keySaveGame; code names a key by its position here.
  std::vector<std::string> key;

  /// Claims the instance, then defaultKey() and checkTutorial().
  void awake() override;

  /// Stored text, or nullopt when absent (or not text).
  std::optional<std::string> getKey(std::string_view k) const;
  /// Stored integer, or 0 when absent; the second argument is ignored.
  int getKey(std::string_view k, int ignored) const;
  bool setKey(std::string_view str, std::string_view k);
  bool setKey(const char* str, std::string_view k) { return setKey(std::string_view(str), k); }
  bool setKey(int i, std::string_view k);
  bool checkKey(std::string_view k) const;
  void save();
  /// Deletes every key and saves.
  void reset();

  bool checkGold(int i) const;
  bool checkRuby(int i) const;
  /// Spends (i < 0, refused without change when the balance is short) or earns gold.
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
  bool changeCurrency(const std::string& k, int i, int kind);

  engine::SettingsStore& store_;
  engine::ComponentRef<CurrencyDisplay> display_;
};

}  // namespace core
