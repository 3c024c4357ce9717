// Fuzz set-up: a first-run game on a fresh in-memory store, and the input as a stored text.
#pragma once

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>

#include "core/save_game.h"
#include "engine/log.h"
#include "engine/object/world.h"
#include "engine/store/settings_store.h"
#include "heroes/hero_controller.h"

namespace fuzz {

/// The input as it would come out of a damaged or edited save: any bytes, NULs included.
inline std::string_view asText(const uint8_t* data, size_t size) {
  return {reinterpret_cast<const char*>(data), size};
}

/// A broken promise of the game code: reported, then abort() so that libFuzzer keeps the input.
inline void expect(bool ok, const char* what) {
  if (ok) return;
  std::fprintf(stderr, "FUZZ: expectation failed: %s\n", what);
  std::abort();
}

/// The store, world and SaveGame as a first start leaves them (first-run values written).
struct FuzzGame {
  FuzzGame() {
    engine::setVerbose(false);
    engine::setErrorsShown(false);
    world.setSettings(store.get());
    world.create("Save").addComponent<core::SaveGame>(*store);
  }

  core::SaveGame& save() { return *core::SaveGame::instance; }
  std::string text(std::string_view key) { return save().getKey(key).value_or(""); }
  /// Stores `value` as a run would have left it; the profile is read again, as the next run
  /// reads it.
  void put(std::string_view key, std::string_view value) {
    expect(store->setText(key, value), "an in-memory store takes every write");
    save().ledger()->reload();
  }

  // Declared in this order so that the objects go before the store they use.
  std::unique_ptr<engine::SettingsStore> store = engine::SettingsStore::openInMemory();
  engine::World world;
};

/// A FuzzGame with a HeroController. Its start() (and the delayed roster load) never runs: the
/// world is not stepped, so each target calls exactly what it means to.
struct HeroGame : FuzzGame {
  HeroGame() : heroes(world.create("HeroController").addComponent<heroes::HeroController>()) {
    // An information panel with no parts: the info path runs to its end and fills nothing.
    heroes::HeroScreenRefs screen;
    screen.infoPanel = world.create("InfoPanel").handle();
    heroes.setScreen(screen);
  }

  heroes::HeroController& heroes;
};

}  // namespace fuzz
