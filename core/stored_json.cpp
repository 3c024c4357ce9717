// Bounded reads of stored JSON values.
#include "core/stored_json.h"

#include "engine/log.h"
#include "engine/store/settings_store.h"

namespace core {

// Reads stored JSON text under one size and depth bound, turning a failure into a log line and
// nullopt.
engine::JsonLimits storedJsonLimits() {
  return {engine::SettingsStore::kMaxTextBytes, 16};
}

std::optional<nlohmann::ordered_json> parseStoredJson(std::string_view text, std::string_view key,
                                                      std::string_view tag) {
  std::string why;
  auto parsed = engine::parseJson(text, storedJsonLimits(), &why);
  // Nothing is written back here, so a failed read leaves the stored text alone.
  if (!parsed)
    engine::logError(
        tag, "\"" + std::string(key) + "\" cannot be read (" + why + "); it is left as stored");
  return parsed;
}

}  // namespace core
