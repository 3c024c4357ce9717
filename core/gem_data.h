// GemData: one stack of identical gems, its player-facing description, and gem id parts.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace core {

struct GemData {
  std::string type;  // gem identifier, e.g. "Gem_Fire_Level1"
  int32_t amount = 0;
  std::string info;  // always rebuilt from `type`

  GemData() = default;
  /// The passed `info` is replaced by the description of `type`.
  GemData(std::string type, int32_t amount, std::string info);

  /// Rebuilds `info` from `type`.
  void getInfor();
};

/// Part `n` of an identifier split at underscores ("Gem_Fire_Level1": 0 "Gem", 1 "Fire",
/// 2 "Level1"); empty when there is no such part.
std::string_view idPart(std::string_view id, size_t n);
/// What an element does to an enemy, as shown in gem descriptions; empty for an unknown one.
std::string_view effectWord(std::string_view element);

}  // namespace core
