// Reading the services' settings file: each value checked, each fault logged with its default.
#include "services/service_settings.h"

#include <nlohmann/json.hpp>

#include <cctype>
#include <cmath>
#include <fstream>
#include <functional>
#include <set>
#include <sstream>
#include <system_error>

#include "engine/log.h"

namespace Veldra::Services {

namespace {
using nlohmann::json;

// Reads a JSON text into a ServiceSettings that starts out with the built-in defaults, so a bad
// value costs only itself. loadServiceSettings checks the file and passes its text to
// readServiceSettings, which runs a Reader over the object; a value replaces its default only
// after passing its check. Neither function touches the process-wide settings: that takes a call
// to setServiceSettings, after which serviceSettings() gives out the new ones.
constexpr std::string_view kTag = "SERVICES";
// The file is a page of settings; anything near this is not ours.
constexpr size_t kMaxFileBytes = 64 * 1024;

// Reads one JSON object's keys into settings, naming each fault by its dotted key.
class Reader {
 public:
  Reader(const json& object, std::string name, std::string prefix = {})
      : object_(object), name_(std::move(name)), prefix_(std::move(prefix)) {}

  // `out` comes in holding the default, which stays and is named in the log when the value is of
  // the wrong kind. The other value readers below follow the same pattern.
  void flag(const char* key, bool& out) {
    if (const json* v = find(key)) {
      if (v->is_boolean())
        out = v->get<bool>();
      else
        wrong(key, "true or false", out ? "true" : "false");
    }
  }

  void text(const char* key, std::string& out) {
    if (const json* v = find(key)) {
      if (v->is_string())
        out = v->get<std::string>();
      else
        wrong(key, "text", "\"" + out + "\"");
    }
  }

  // An http or https address with a host and nothing after the path; a trailing '/' dropped,
  // since paths are appended to it.
  void address(const char* key, std::string& out) {
    // Works on a copy, so a refused address leaves `out` untouched; a value that is not text was
    // already logged by text().
    std::string v = out;
    text(key, v);
    while (v.size() > 8 && v.back() == '/') v.pop_back();
    if (v == out) return;
    std::string scheme = v.substr(0, v.find("://"));
    for (char& c : scheme) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    const size_t hostAt = scheme.size() + 3;
    const bool good = (scheme == "http" || scheme == "https") && v.size() > hostAt &&
                      v.compare(scheme.size(), 3, "://") == 0 && v[hostAt] != '/' &&
                      v.find_first_of(" \t\r\n?#") == std::string::npos;
    if (good)
      out = v;
    else
      wrong(key, "an http:// or https:// address", out);
  }

  void path(const char* key, std::string& out) {
    std::string v = out;
    text(key, v);
    if (v == out) return;
    // The empty test guards v[0] and also means a file cannot blank a path that has a default.
    if (!v.empty() && v[0] == '/' && v.find_first_of(" \t\r\n?#") == std::string::npos)
      out = v;
    else
      wrong(key, "a path starting with '/'", out);
  }

  void integer(const char* key, int& out, int low, int high) {
    if (const json* v = find(key)) {
      // The range is tested at 64 bits, before narrowing: 4294967297 is refused here, whereas
      // casting it to int first could turn it into 1.
      if (v->is_number_integer() && v->get<int64_t>() >= low && v->get<int64_t>() <= high)
        out = static_cast<int>(v->get<int64_t>());
      else
        wrong(key, "a whole number from " + std::to_string(low) + " to " + std::to_string(high),
              std::to_string(out));
    }
  }

  void number(const char* key, double& out, double low, double high) {
    if (const json* v = find(key)) {
      // NAN stands in for a value of another kind, so the isfinite test refuses that case as well.
      const double d = v->is_number() ? v->get<double>() : NAN;
      if (std::isfinite(d) && d >= low && d <= high)
        out = d;
      else
        wrong(key, "a number from " + fmt(low) + " to " + fmt(high), fmt(out));
    }
  }

  void bytes(const char* key, size_t& out, size_t low, size_t high) {
    if (const json* v = find(key)) {
      // The parser marks whole numbers without a minus sign as unsigned, so -1 and 2048.0 are both
      // refused.
      if (v->is_number_unsigned() && v->get<uint64_t>() >= low && v->get<uint64_t>() <= high)
        out = static_cast<size_t>(v->get<uint64_t>());
      else
        wrong(key, "a byte count from " + std::to_string(low) + " to " + std::to_string(high),
              std::to_string(out));
    }
  }

  void section(const char* key, const std::function<void(Reader&)>& read) {
    if (const json* v = find(key)) {
      if (!v->is_object()) return wrong(key, "an object", "its defaults");
      // The inner reader has its own set of known keys and a longer prefix, so a misspelt bannerId
      // under admob is logged as 'admob.bannerId'. Its leftovers are reported only after the
      // callback has read everything.
      Reader inner(*v, name_, prefix_ + key + ".");
      read(inner);
      inner.reportUnknown();
    }
  }

  /// Keys nothing read: most likely a misspelt setting, which would otherwise do nothing.
  void reportUnknown() const {
    for (const auto& [key, value] : object_.items())
      if (!known_.count(key))
        engine::logError(kTag, name_ + ": unknown setting '" + prefix_ + key + "' ignored");
  }

 private:
  // The value under key, or null when it is absent (or JSON null: left at its default).
  const json* find(const char* key) {
    // Recorded before the lookup, so a key present but set to null is not reported as unknown.
    known_.insert(key);
    auto it = object_.find(key);
    return it == object_.end() || it->is_null() ? nullptr : &*it;
  }

  void wrong(const char* key, const std::string& expected, const std::string& fallback) {
    engine::logError(
        kTag, name_ + ": '" + prefix_ + key + "' should be " + expected + "; using " + fallback);
  }

  static std::string fmt(double d) {
    std::ostringstream s;
    s << d;
    return s.str();
  }

  const json& object_;
  std::string name_, prefix_;
  std::set<std::string> known_;
};

ServiceSettings& current() {
  static ServiceSettings settings;
  return settings;
}
}  // namespace

engine::HttpOptions ServiceSettings::httpOptions(size_t maxBytes) const {
  engine::HttpOptions o;
  o.connectTimeout = connectTimeout;
  o.totalTimeout = totalTimeout;
  o.lowSpeedSeconds = lowSpeedSeconds;
  o.maxBodyBytes = maxBytes;
  return o;
}

void ServiceSettings::useHouseServer(const std::string& base) {
  online = true;
  geolocationHost = configHost = houseHost = base;
}

ServiceSettings readServiceSettings(std::string_view text, std::string_view name) {
  ServiceSettings s;
  const std::string where(name);
  if (text.size() > kMaxFileBytes) {
    engine::logError(kTag, where + ": longer than 64 KiB; using the built-in settings");
    return s;
  }
  // The false argument turns parse exceptions off: broken JSON comes back as a discarded value,
  // tested next.
  const json doc = json::parse(text, nullptr, false);
  if (doc.is_discarded() || !doc.is_object()) {
    engine::logError(kTag, where + ": not a JSON object; using the built-in settings");
    return s;
  }
  Reader r(doc, where);
  r.flag("online", s.online);
  r.address("geolocationHost", s.geolocationHost);
  r.address("configHost", s.configHost);
  r.path("configPath", s.configPath);
  r.address("houseHost", s.houseHost);
  r.text("packageId", s.packageId);
  r.address("storePage", s.storePage);
  r.address("facebookPage", s.facebookPage);
  r.address("instagramPage", s.instagramPage);
  r.address("facebookShareLink", s.facebookShareLink);
  r.text("pushAppId", s.pushAppId);
  r.section("admob", [&](Reader& a) {
    a.text("appID", s.admob.appID);
    a.text("bannerID", s.admob.bannerID);
    a.text("intersitialID", s.admob.intersitialID);
    a.text("rewardedID", s.admob.rewardedID);
    a.text("nativeID", s.admob.nativeID);
  });
  r.section("applovin", [&](Reader& a) { a.text("SDK_KEY", s.applovin.SDK_KEY); });
  r.section("fan", [&](Reader& a) {
    a.text("bannerID", s.fan.bannerID);
    a.text("intersitialID", s.fan.intersitialID);
    a.text("rewardedID", s.fan.rewardedID);
  });
  r.section("unityAds", [&](Reader& a) {
    a.text("unityGameID", s.unityAds.unityGameID);
    a.text("bannerID", s.unityAds.bannerID);
    a.text("intersitialID", s.unityAds.intersitialID);
    a.text("rewardedID", s.unityAds.rewardedID);
  });
  r.integer("intersitialMinLevel", s.intersitialMinLevel, 0, 300);
  r.number("timeShowAdNext", s.timeShowAdNext, 0, 24 * 3600);
  r.number("timeShowAdReplay", s.timeShowAdReplay, 0, 24 * 3600);
  r.number("connectTimeout", s.connectTimeout, 0.1, 120);
  r.number("totalTimeout", s.totalTimeout, 0.1, 600);
  // The shifts count in MiB: 16u << 20 is 16777216 bytes. A value of 1000 is below 1024 and leaves
  // the default.
  r.bytes("maxReplyBytes", s.maxReplyBytes, 1024, 16u << 20);
  r.bytes("maxImageBytes", s.maxImageBytes, 1024, 64u << 20);
  r.bytes("maxVideoBytes", s.maxVideoBytes, 1024, 512u << 20);
  // Has to follow every read above: a key read later would be applied and still logged as unknown.
  r.reportUnknown();
  return s;
}

ServiceSettings loadServiceSettings(const std::filesystem::path& file) {
  const std::string name = file.filename().string();
  std::error_code ec;
  if (!std::filesystem::is_regular_file(file, ec)) {
    engine::logError(kTag, "no settings file '" + file.string() + "'; using the built-in settings");
    return {};
  }
  // Tested before anything is read into memory. When the size cannot be obtained, file_size
  // returns the largest uintmax_t, so that file is refused too.
  if (std::filesystem::file_size(file, ec) > kMaxFileBytes) {
    engine::logError(kTag, name + ": longer than 64 KiB; using the built-in settings");
    return {};
  }
  std::ifstream in(file, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  // Catches a file that did not open. An empty file goes on and is refused by readServiceSettings
  // as not a JSON object.
  if (!in && !in.eof()) {
    engine::logError(kTag, "cannot read '" + file.string() + "'; using the built-in settings");
    return {};
  }
  return readServiceSettings(text.str(), name);
}

const ServiceSettings& serviceSettings() {
  return current();
}

// Assigns into the same object, so references from serviceSettings() see the new values; copies
// such as ServiceController::getURL, taken when the controller is built, do not.
void setServiceSettings(ServiceSettings settings) {
  current() = std::move(settings);
}

}  // namespace Veldra::Services
