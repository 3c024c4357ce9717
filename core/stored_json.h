// JSON values kept in the save: every one is read with the same bounds, as outside input.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/json/json_reader.h"

namespace core {

/// The game's own stored shapes nest four deep at most; sixteen leaves room and no more.
engine::JsonLimits storedJsonLimits();

/// `text` parsed within the stored-value bounds; nullopt (logged under `tag`, naming `key`)
/// when it is too long, too deep or not JSON.
std::optional<nlohmann::ordered_json> parseStoredJson(std::string_view text, std::string_view key,
                                                      std::string_view tag);

}  // namespace core
