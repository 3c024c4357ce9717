// Network keys of the remote configuration.
#include "services/ad_type.h"

#include <array>
#include <utility>

namespace Veldra::Services {

// Scans a small fixed table for an exact, case-sensitive match, so "FAN" gives AudienceNetwork,
// while "fan", an empty piece or a key with stray spaces falls through to Off.
AdType adTypeOf(std::string_view key) {
  static constexpr std::array<std::pair<std::string_view, AdType>, 7> kKeys{{
      {"ADMOB", AdType::Admob},
      {"APPLOVIN", AdType::Applovin},
      {"FAN", AdType::AudienceNetwork},
      {"IRON", AdType::Iron},
      {"UNITY", AdType::UnityAds},
      {"VUNGLE", AdType::Vungle},
      {"HVUNGLE", AdType::HVungle},
  }};
  for (const auto& [name, type] : kKeys)
    if (name == key) return type;
  return AdType::Off;
}

}  // namespace Veldra::Services
