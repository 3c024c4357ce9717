// Reading the geolocation reply within fixed bounds.
#include "services/network_info.h"

#include <nlohmann/json.hpp>

#include "engine/json/json_reader.h"

namespace Veldra::Services {

namespace {
using Json = nlohmann::ordered_json;

// Turns a geolocation reply into a NetworkInfo: the text is parsed within size and depth limits,
// must be an object, and is then copied field by field. The read helpers write only when the key
// is present with the right kind, so a missing or mistyped field keeps its default, an empty
// string or 0.
void readText(const Json& o, const char* key, std::string& out) {
  const auto it = o.find(key);
  if (it != o.end() && it->is_string()) out = it->get<std::string>();
}

void readNumber(const Json& o, const char* key, double& out) {
  const auto it = o.find(key);
  if (it != o.end() && it->is_number()) out = it->get<double>();
}
}  // namespace

std::optional<NetworkInfo> readNetworkInfo(std::string_view text, std::string* error) {
  auto refuse = [&](std::string why) -> std::optional<NetworkInfo> {
    if (error) *error = std::move(why);
    return std::nullopt;
  };
  // The reply is flat; a little depth is allowed for services that add a nested object.
  const engine::JsonLimits limits{kMaxNetworkInfoBytes, 4};
  std::string why;
  const auto parsed = engine::parseJson(text, limits, &why);
  if (!parsed) return refuse(why);
  if (!parsed->is_object()) return refuse("not a JSON object");
  const Json& o = *parsed;
  // Tested before the copying, because readText would quietly leave a code of the wrong kind
  // empty. A missing or null code passes and stays empty: 5 is refused, null is not.
  if (const auto cc = o.find("countryCode"); cc != o.end() && !cc->is_string() && !cc->is_null())
    return refuse("\"countryCode\" is not text");

  NetworkInfo info;
  readText(o, "as", info.as);
  readText(o, "city", info.city);
  readText(o, "country", info.country);
  readText(o, "countryCode", info.countryCode);
  readText(o, "isp", info.isp);
  // A latitude sent as text, such as "52.5", stays 0 and cannot be told from a real 0.
  readNumber(o, "lat", info.lat);
  readNumber(o, "lon", info.lon);
  readText(o, "org", info.org);
  readText(o, "query", info.query);
  readText(o, "region", info.region);
  readText(o, "regionName", info.regionName);
  readText(o, "status", info.status);
  readText(o, "timezone", info.timezone);
  readText(o, "zip", info.zip);
  return info;
}

}  // namespace Veldra::Services
