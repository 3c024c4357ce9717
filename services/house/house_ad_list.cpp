// Reading the house ad list within fixed bounds.
#include "services/house/house_ad_list.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/json/json_reader.h"

namespace Veldra::House {

namespace {
using Json = nlohmann::ordered_json;

// Turns the house ad JSON into a HouseAdList, section by section. Only text that cannot be parsed
// or is not an object fails the whole read; a missing, mistyped or unacceptable field just keeps
// the default it has in HouseAdList. The small readers enforce this by writing to `out` as their
// last step, after all checks.
constexpr size_t kMaxAddress = 2048;

std::string replaced(std::string s, std::string_view from, std::string_view to) {
  // The search resumes behind the inserted text, so a replacement that itself contains `from` is
  // not expanded again and the loop ends.
  for (size_t at = s.find(from); at != std::string::npos; at = s.find(from, at + to.size()))
    s.replace(at, from.size(), to);
  return s;
}

// Null for a missing key and for a parent that is not an object. The pointer refers into the
// parsed document and is valid only as long as that lives.
const Json* member(const Json& o, const char* key) {
  if (!o.is_object()) return nullptr;
  const auto it = o.find(key);
  return it == o.end() ? nullptr : &*it;
}

void readText(const Json& o, const char* key, std::string& out) {
  const Json* v = member(o, key);
  if (!v || !v->is_string()) return;
  std::string s = v->get<std::string>();
  // Control characters would break the panel's lines; overlong texts its layout.
  if (s.size() > kMaxHouseText || std::any_of(s.begin(), s.end(), [](char c) {
        // The cast matters: where char is signed, UTF-8 bytes from 0x80 up are negative and would
        // count as control characters.
        return static_cast<unsigned char>(c) < 0x20 && c != '\n';
      }))
    return;
  out = std::move(s);
}

void readAddress(const Json& o, const char* key, std::string_view base, std::string& out) {
  const Json* v = member(o, key);
  if (!v || !v->is_string()) return;
  std::string url = replaced(v->get<std::string>(), "{base}", base);
  // Length and form are judged after the substitution, since "{base}/icon.png" is no web address
  // until the base is filled in.
  if (url.size() <= kMaxAddress && isWebAddress(url)) out = std::move(url);
}

void readSeconds(const Json& o, const char* key, double low, double high, double& out) {
  const Json* v = member(o, key);
  if (!v || !v->is_number()) return;
  const double s = v->get<double>();
  // Out-of-range numbers are pulled to the nearest bound instead of being dropped: with a range of
  // 0 to 5, 7.2 becomes 5 and -1 becomes 0.
  if (std::isfinite(s)) out = std::clamp(s, low, high);
}
}  // namespace

// A check of form only: a lower-case http or https scheme, something other than a path, query or
// fragment right after it, and no spaces, control characters or backslashes anywhere.
bool isWebAddress(std::string_view url) {
  std::string_view rest;
  if (url.starts_with("http://"))
    rest = url.substr(7);
  else if (url.starts_with("https://"))
    rest = url.substr(8);
  else
    return false;
  if (rest.empty() || rest.front() == '/' || rest.front() == '?' || rest.front() == '#')
    return false;
  return std::none_of(url.begin(), url.end(), [](char c) {
    return static_cast<unsigned char>(c) <= 0x20 || c == '\\' || c == 0x7f;
  });
}

std::optional<HouseAdList> readHouseAdList(std::string_view text, std::string_view base,
                                           std::string* error) {
  std::string why;
  const auto parsed = engine::parseJson(text, {kMaxHouseAdListBytes, 4}, &why);
  if (!parsed || !parsed->is_object()) {
    if (error) *error = parsed ? "not a JSON object" : why;
    return std::nullopt;
  }
  const Json& o = *parsed;
  // Static because section() returns a reference to it. An absent or mistyped section reads as an
  // empty object, so its fields keep their defaults without a test at each call.
  static const Json kNone = Json::object();
  auto section = [&](const char* key) -> const Json& {
    const Json* v = member(o, key);
    return v && v->is_object() ? *v : kNone;
  };

  HouseAdList list;
  const Json& inter = section("interstitial");
  readAddress(inter, "image", base, list.interstitial.image);
  readSeconds(inter, "closeAfter", 0, kMaxCloseAfter, list.interstitial.closeAfter);
  readAddress(inter, "link", base, list.interstitial.link);

  const Json& reward = section("rewarded");
  // The image and link are read independently, so a rejected image does not discard the section's
  // link or duration.
  readAddress(reward, "image", base, list.rewarded.image);
  readSeconds(reward, "duration", kMinRewardedDuration, kMaxRewardedDuration,
              list.rewarded.duration);
  readAddress(reward, "link", base, list.rewarded.link);

  const Json& banner = section("banner");
  readAddress(banner, "image", base, list.banner.image);
  readAddress(banner, "link", base, list.banner.link);

  const Json& native = section("native");
  HouseNative& n = list.native;
  readText(native, "title", n.title);
  readText(native, "body", n.body);
  readText(native, "callToActionText", n.callToActionText);
  readText(native, "advertiserName", n.advertiserName);
  readText(native, "socialContext", n.socialContext);
  readText(native, "sponsored", n.sponsored);
  readText(native, "storeName", n.storeName);
  readText(native, "price", n.price);
  // A rating, not a time; the reader is reused for its clamping to 0 to 5.
  readSeconds(native, "star", 0, 5, n.star);
  readAddress(native, "icon", base, n.icon);
  readAddress(native, "mainImg", base, n.mainImg);
  readAddress(native, "adChoice", base, n.adChoice);
  readAddress(native, "callToActionButton", base, n.callToActionButton);
  readAddress(native, "link", base, n.link);
  return list;
}

}  // namespace Veldra::House
