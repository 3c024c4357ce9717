// Reading JSON from outside (the save, data files, downloads) with bounds on size and depth.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace engine {

struct JsonLimits {
  /// Longer texts are refused before parsing.
  size_t maxBytes = size_t{1} << 20;
  /// Arrays and objects nested deeper are refused: writing such a value back, or walking it,
  /// would recurse that deep.
  int maxDepth = 16;
};

/// The deepest nesting of arrays and objects in `text` (strings skipped), counted up to
/// `stopAt` + 1 at most; 0 for a scalar.
int jsonDepth(std::string_view text, int stopAt);

/// The parsed value, or nullopt with `error` (when given) saying why: too long, too deep, or
/// not JSON. Key order is kept, so a value written back reads as it was stored.
std::optional<nlohmann::ordered_json> parseJson(std::string_view text,
                                                const JsonLimits& limits = {},
                                                std::string* error = nullptr);

}  // namespace engine
