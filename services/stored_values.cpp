// Reading and writing the services' stored values, with the named default when unreadable.
#include "services/stored_values.h"

#include <cstdint>
#include <limits>
#include <string>

#include "engine/log.h"
#include "engine/store/settings_store.h"

namespace Veldra::Services {

namespace {
// Lets callers pass a null store: reads then give the fallback, and writes log an error and are
// dropped. Nothing is cached, so each call goes to the store. Flags share the integer path,
// written as 1 or 0.
void noStore(std::string_view key) {
  engine::logError("SERVICES", "no settings store; \"" + std::string(key) + "\" is not kept");
}
}  // namespace

float storedFloat(const engine::SettingsStore* store, std::string_view key, float fallback) {
  if (!store) return fallback;
  const auto v = store->getFloat(key);
  return v ? static_cast<float>(*v) : fallback;
}

void storeFloat(engine::SettingsStore* store, std::string_view key, float value) {
  if (!store) return noStore(key);
  store->setFloat(key, value);
}

int storedInt(const engine::SettingsStore* store, std::string_view key, int fallback) {
  if (!store) return fallback;
  const auto v = store->getInt(key);
  // The stored integer may be wider than int, so its range is tested before the cast; with a
  // 32-bit int, 3000000000 gives the fallback and not a wrapped number.
  if (!v || *v < std::numeric_limits<int>::min() || *v > std::numeric_limits<int>::max())
    return fallback;
  return static_cast<int>(*v);
}

void storeInt(engine::SettingsStore* store, std::string_view key, int value) {
  if (!store) return noStore(key);
  store->setInt(key, value);
}

bool storedFlag(const engine::SettingsStore* store, std::string_view key, bool fallback) {
  // The fallback covers only a missing store or key. A key that is there but gives no integer, or
  // holds 2, reads as off.
  if (!store || !store->has(key)) return fallback;
  const auto v = store->getInt(key);
  return v && *v == 1;
}

void storeFlag(engine::SettingsStore* store, std::string_view key, bool on) {
  storeInt(store, key, on ? 1 : 0);
}

}  // namespace Veldra::Services
