// Settings of the build for the services: addresses, hosts, network ids and keys, and the
// fair-ads defaults, read once at start from data/services.json.
#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

#include "engine/net/http_client.h"

namespace Veldra::Services {

struct AdmobSettings {
  std::string appID = "ca-app-pub-0000000000000000~0000000000";
  std::string bannerID;  // empty: AdMob never shows a banner
  std::string intersitialID = "ca-app-pub-0000000000000000/1000000001";
  std::string rewardedID = "ca-app-pub-0000000000000000/1000000002";
  std::string nativeID = "ca-app-pub-0000000000000000/1000000003";
};

struct ApplovinSettings {
  std::string SDK_KEY =
      "bowriderhouse0000000000000000000000000000000000000000000000000000000000000000000000000";
};

struct FanSettings {
  std::string bannerID = "100000000000001_200000000000001";
  std::string intersitialID = "100000000000001_200000000000002";
  std::string rewardedID = "100000000000001_200000000000003";
};

struct UnityAdsSettings {
  std::string unityGameID = "1000001";
  std::string bannerID;  // empty: Unity Ads never shows a banner
  std::string intersitialID = "Interstitial_Android";
  std::string rewardedID = "Rewarded_Android";
};

/// Every value has its default here; the file overrides what it names.
struct ServiceSettings {
  /// Off: the game makes no web request at all (no geolocation, no configuration, no ads).
  /// `--services URL` turns it on and points every host at the house server.
  bool online = false;
  /// IP-geolocation service, asked with a plain-HTTP GET on "/json/".
  std::string geolocationHost = "http://ip-api.com";
  /// Cloud bucket holding the remote advertising configuration.
  std::string configHost = "https://veldra-waterfall.s3.amazonaws.com";
  std::string configPath = "/WaterFall+Android/android.com.norvane.bowrider.txt";
  /// Where the house ad network loads its creatives ("<houseHost>/house/ads.json").
  std::string houseHost = "http://127.0.0.1:8765";

  std::string packageId = "com.norvane.bowrider";
  /// The store's app page; the package goes in its "id" query key.
  std::string storePage = "https://play.google.com/store/apps/details";
  std::string facebookPage = "https://www.facebook.com/norvane.games";
  std::string instagramPage = "https://www.instagram.com/norvane.games";
  std::string facebookShareLink = "https://www.youtube.com/@norvane.games";
  std::string pushAppId = "00000000-0000-4000-8000-000000000001";

  AdmobSettings admob;
  ApplovinSettings applovin;
  FanSettings fan;
  UnityAdsSettings unityAds;

  /// Fair ads before any configuration says otherwise: no interstitial below this stored
  /// campaign progress, and at least these many seconds between two.
  int intersitialMinLevel = 6;
  double timeShowAdNext = 90;
  double timeShowAdReplay = 90;

  /// Limits of every request the services make.
  double connectTimeout = 5;
  double totalTimeout = 20;
  /// A reply slower than 256 bytes a second for this many seconds is dropped (tests lower it).
  long lowSpeedSeconds = engine::HttpOptions{}.lowSpeedSeconds;
  size_t maxReplyBytes = 256 * 1024;  // geolocation, configuration, creative lists
  size_t maxImageBytes = 4 * 1024 * 1024;
  size_t maxVideoBytes = 32 * 1024 * 1024;

  std::string geolocationUrl() const { return geolocationHost + "/json/"; }
  std::string configUrl() const { return configHost + configPath; }
  std::string houseAdsUrl() const { return houseHost + "/house/ads.json"; }
  /// The game's store page: storePage with "id" set to the package.
  std::string storeUrl() const { return storePage + "?id=" + packageId; }
  /// Request limits for a reply of at most `maxBytes`.
  engine::HttpOptions httpOptions(size_t maxBytes) const;

  /// Points every host at the house server at `base` and goes online (--services).
  void useHouseServer(const std::string& base);
};

/// The settings in `file` over the defaults. A missing or unreadable file, text that is not a
/// JSON object, or a value of the wrong kind or out of range is logged as `SERVICES: ...` and
/// that value (or every value) keeps its default. Keys not listed above are logged and ignored.
ServiceSettings loadServiceSettings(const std::filesystem::path& file);
/// The same from text; `name` says where it came from in the log lines.
ServiceSettings readServiceSettings(std::string_view text, std::string_view name);

/// The settings of the run; the defaults until setServiceSettings().
const ServiceSettings& serviceSettings();
void setServiceSettings(ServiceSettings settings);

}  // namespace Veldra::Services
