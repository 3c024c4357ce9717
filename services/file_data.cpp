// Reading the remote configuration within fixed bounds, refusing any field of the wrong kind.
#include "services/file_data.h"

#include <cmath>
#include <limits>

#include <nlohmann/json.hpp>

#include "engine/json/json_reader.h"

namespace Veldra::Services {

namespace {
using Json = nlohmann::ordered_json;

// Each reader leaves `out` alone when the key is absent (or null) and says false when the
// value is of the wrong kind, naming it in `why`.
bool readInt(const Json& o, const char* key, int32_t& out, std::string& why) {
  const auto it = o.find(key);
  if (it == o.end() || it->is_null()) return true;
  // A double holds any 32-bit integer exactly, so the same two bounds serve the integer and the
  // float branch without rounding.
  constexpr double kLow = std::numeric_limits<int32_t>::min();
  constexpr double kHigh = std::numeric_limits<int32_t>::max();
  if (it->is_number_integer()) {
    // Unsigned values above INT64_MAX are not integers of ours either.
    if (it->is_number_unsigned() && it->get<uint64_t>() > static_cast<uint64_t>(kHigh)) {
      why = std::string("\"") + key + "\" is beyond 32 bits";
      return false;
    }
    const int64_t v = it->get<int64_t>();
    if (v < kLow || v > kHigh) {
      why = std::string("\"") + key + "\" is beyond 32 bits";
      return false;
    }
    out = static_cast<int32_t>(v);
    return true;
  }
  // A hand-written 90.0 is still ninety seconds.
  if (it->is_number_float()) {
    const double v = it->get<double>();
    // 90.0 equals its floor and is taken as 90; 90.5 has the floor 90 and is refused. The range is
    // tested before the cast because converting an out-of-range double to an integer is undefined.
    if (std::isfinite(v) && v == std::floor(v) && v >= kLow && v <= kHigh) {
      out = static_cast<int32_t>(v);
      return true;
    }
  }
  why = std::string("\"") + key + "\" is not a whole number";
  return false;
}

bool readText(const Json& o, const char* key, std::string& out, std::string& why) {
  const auto it = o.find(key);
  if (it == o.end() || it->is_null()) return true;
  if (!it->is_string()) {
    why = std::string("\"") + key + "\" is not text";
    return false;
  }
  out = it->get<std::string>();
  return true;
}

// Missing texts stay empty, so an entry without a "code" is accepted. A null entry is refused,
// unlike a null field, because it is not an object.
bool readCountry(const Json& o, Country& c, std::string& why) {
  if (!o.is_object()) {
    why = "an entry of \"countries\" is not an object";
    return false;
  }
  return readText(o, "code", c.code, why) && readText(o, "banner", c.banner, why) &&
         readText(o, "inter", c.inter, why) && readText(o, "reward", c.reward, why) &&
         readText(o, "native", c.native, why);
}
}  // namespace

// The comparison is exact, including case. Null means either no list or no match. The pointer
// refers into this object's own vector, so it must not outlive the FileData or a change to
// `countries`.
const Country* FileData::find(std::string_view code) const {
  if (!countries) return nullptr;
  for (const Country& c : *countries)
    if (c.code == code) return &c;
  return nullptr;
}

std::optional<FileData> readFileData(std::string_view text, std::string* error) {
  // Each refusal goes through here, so `error` is written only on failure and may be null.
  auto refuse = [&](std::string why) -> std::optional<FileData> {
    if (error) *error = std::move(why);
    return std::nullopt;
  };
  // Object, list of countries, country: three deep.
  const engine::JsonLimits limits{kMaxFileDataBytes, 4};
  std::string why;
  const auto parsed = engine::parseJson(text, limits, &why);
  if (!parsed) return refuse(why);
  if (!parsed->is_object()) return refuse("not a JSON object");
  const Json& o = *parsed;

  // Filled locally and returned only at the end, so a caller never receives the fields read before
  // a fault.
  FileData d;
  // The chain stops at the first bad field, so `why` names that one. A new field needs a line here
  // as well as in FileData; without it the key would be ignored like an unknown one.
  const bool ok =
      readInt(o, "timeIntersitialNext", d.timeIntersitialNext, why) &&
      readInt(o, "timeIntersitialReplay", d.timeIntersitialReplay, why) &&
      readInt(o, "firstTime", d.firstTime, why) &&
      readInt(o, "enableCrossPromotion", d.enableCrossPromotion, why) &&
      readText(o, "iconUrl", d.iconUrl, why) && readText(o, "bannerUrl", d.bannerUrl, why) &&
      readText(o, "videoUrl", d.videoUrl, why) &&
      readText(o, "videoUrlEndGame", d.videoUrlEndGame, why) &&
      readInt(o, "menuShowIcon", d.menuShowIcon, why) &&
      readInt(o, "endgameShowIcon", d.endgameShowIcon, why) &&
      readInt(o, "settingShowBanner", d.settingShowBanner, why) &&
      readInt(o, "endgameShowBanner", d.endgameShowBanner, why) &&
      readInt(o, "startShowVideo", d.startShowVideo, why) &&
      readInt(o, "endgameShowVideo", d.endgameShowVideo, why) &&
      readText(o, "androidApp", d.androidApp, why) && readText(o, "iosApp", d.iosApp, why) &&
      readText(o, "quickLink", d.quickLink, why) &&
      readInt(o, "rewardRateGame", d.rewardRateGame, why) &&
      readInt(o, "intersitialMinLevel", d.intersitialMinLevel, why);
  if (!ok) return refuse(why);

  // A missing or null key leaves `countries` without a value, while an empty list gives a present
  // but empty vector. Callers can tell the two apart.
  if (const auto list = o.find("countries"); list != o.end() && !list->is_null()) {
    if (!list->is_array()) return refuse("\"countries\" is not a list");
    // The optional is engaged before any entry is read, which is what makes the empty list count
    // as present.
    auto& countries = d.countries.emplace();
    countries.reserve(list->size());
    for (const Json& entry : *list)
      if (!readCountry(entry, countries.emplace_back(), why)) return refuse(why);
  }
  return d;
}

}  // namespace Veldra::Services
