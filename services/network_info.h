// The IP-geolocation reply: where the device is, of which only the country code is used.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace Veldra::Services {

struct NetworkInfo {
  std::string as, city, country, countryCode, isp;
  double lat = 0, lon = 0;
  std::string org, query, region, regionName, status, timezone, zip;
};

/// A reply is a few hundred bytes; anything past this is not one.
inline constexpr size_t kMaxNetworkInfoBytes = 16 * 1024;

/// The reply in `text`: a JSON object read by field name. Fields of another kind than the one
/// named read as empty (a third party's reply may carry more or other fields than we use),
/// except `countryCode`, which decides the ads and must be text when present. Nullopt, with
/// `error` saying why, when the text is too long, not JSON or not an object.
std::optional<NetworkInfo> readNetworkInfo(std::string_view text, std::string* error = nullptr);

}  // namespace Veldra::Services
