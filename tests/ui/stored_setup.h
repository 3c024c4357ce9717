// Test setup of the save under a save object that has woken: the value goes into the store and
// the profile is read again, as it is when a save is replaced under the running game.
#pragma once

#include <cstdint>
#include <string_view>

#include "core/save_game.h"
#include "engine/store/settings_store.h"

namespace testsetup {

inline void writeStored(core::SaveGame& save, std::string_view key, int64_t value) {
  save.store().setInt(key, value);
  if (save.ledger()) save.ledger()->reload();
}

inline void writeStored(core::SaveGame& save, std::string_view key, std::string_view value) {
  save.store().setText(key, value);
  if (save.ledger()) save.ledger()->reload();
}

inline void writeStored(core::SaveGame& save, std::string_view key, const char* value) {
  writeStored(save, key, std::string_view(value));
}

}  // namespace testsetup
