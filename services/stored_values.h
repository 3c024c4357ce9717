// The services' own values in the settings store: read at every use, the store the only copy.
#pragma once

#include <string_view>

namespace engine {
class SettingsStore;
}

namespace Veldra::Services {

/// A float kept under `key`; `fallback` when the store, the key or its kind is missing.
float storedFloat(const engine::SettingsStore* store, std::string_view key, float fallback);
void storeFloat(engine::SettingsStore* store, std::string_view key, float value);

/// An integer kept under `key`, or `fallback`.
int storedInt(const engine::SettingsStore* store, std::string_view key, int fallback);
void storeInt(engine::SettingsStore* store, std::string_view key, int value);

/// A service flag: on only when the stored integer is 1; `fallback` when absent.
bool storedFlag(const engine::SettingsStore* store, std::string_view key, bool fallback);
void storeFlag(engine::SettingsStore* store, std::string_view key, bool on);

}  // namespace Veldra::Services
