// The ad networks a configuration can name, and the keys it names them by.
#pragma once

#include <string_view>

namespace Veldra::Services {

/// Numbered as the configuration's readers elsewhere number them; only Admob, Applovin,
/// AudienceNetwork and UnityAds have adapters.
enum class AdType {
  Admob = 0,
  Applovin = 1,
  AudienceNetwork = 2,
  Iron = 3,
  UnityAds = 4,
  Vungle = 5,
  HVungle = 6,
  Off = 7,
};

/// One network key of a list ("ADMOB", "FAN", ...), matched exactly; anything else is Off.
AdType adTypeOf(std::string_view key);

}  // namespace Veldra::Services
