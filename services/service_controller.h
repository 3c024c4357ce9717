// ServiceController: the root of the services, alive for the whole run. Reads the device's
// country and the remote advertising configuration and applies it to the ads facade, the
// bridge's flags and cross-promotion.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/net/http_client.h"
#include "engine/object/component.h"
#include "engine/object/single_instance.h"
#include "engine/time/routine.h"
#include "services/file_data.h"
#include "services/service_settings.h"

namespace Veldra::Services {

class AdsController;
class CommunityController;
class FacebookController;
class FirebaseController;

class ServiceController : public engine::Component,
                          public engine::SingleInstance<ServiceController> {
 public:
  /// Where the configuration lives under the storage host: platform, then package.
  static constexpr const char* kConfigPath = "/WaterFall+Android/android.com.norvane.bowrider.txt";

  /// From the geolocation reply; absent until one was read.
  std::optional<std::string> countryCode;
  /// The configuration last applied; absent until one was.
  std::optional<FileData> s3Data;
  /// Address of the remote configuration; a setting of the build.
  std::string getURL = serviceSettings().configUrl();

  /// Where the start-up sequence stands. It runs once a run: a failed step ends it.
  enum class Stage { Idle, WaitingForNetwork, Geolocating, Downloading, Configured, Ended };
  Stage stage() const { return stage_; }

  /// A second copy removes itself; the first switches its children on and lives across screens.
  void awake() override;
  /// The frame-rate target, then LoadNetword; nothing at all while the services are offline.
  void start() override;
  /// Requests still in flight are cancelled: their replies have no one to go to.
  void onDestroy() override;

  /// Probes the network; when it answers, the geolocation request, else again in 10 s.
  void LoadNetword();
  /// The geolocation request; its country, then the configuration.
  void GetNetworkInfo();
  /// Fetches the configuration from `getURL` and applies it.
  void LoadJsonFromURL();
  /// Downloads `url` as text for `callback` (empty when the download failed).
  void LoadAdsConfig(const std::string& url, std::function<void(std::string)> callback);
  /// Downloads `url`; `callback` gets the finished download. Nothing for an empty `url`.
  void loadFileFromURL(const std::string& url,
                       std::function<void(engine::HttpResponse&&)> callback);

  /// The ads facade on this object or a child; null when there is none.
  AdsController* Advertisement() const;
  /// The community, analytics and Facebook services below this object; null when absent.
  CommunityController* Communnity() const;
  FirebaseController* Firebase() const;
  FacebookController* Facebook() const;

  /// The geolocation reply as it arrived. True when it was read (the country is then known,
  /// possibly empty) and the configuration should be fetched; false, logged, when unreadable.
  bool applyNetworkInfo(std::string_view reply);
  /// The configuration text as it arrived. True when it was read and applied; otherwise it is
  /// logged and the last good configuration (or none) stays.
  bool applyConfig(std::string_view text);
  /// Reads the configuration from the game's text resource `fileName` and applies it.
  bool LoadJsonLocal(std::string_view fileName);
  /// Applies `model`: the country's lists (the "global" entry's for what it lacks), the
  /// intervals and first-time flag, the reward-for-rating flag, cross-promotion. False, and
  /// nothing applied, without a "global" entry.
  bool SetUpAds(const FileData& model);

 private:
  struct Download;
  engine::Routine networkCheck(std::shared_ptr<bool> answered, engine::HttpRequestId probe);
  engine::Routine geolocation();
  engine::Routine download(std::string url, std::function<void(engine::HttpResponse&&)> callback);
  /// Sends a GET whose reply lands in a Download that a routine waits on.
  std::shared_ptr<Download> fetch(const std::string& url, const engine::HttpOptions& options);

  Stage stage_ = Stage::Idle;
  std::vector<engine::HttpRequestId> requests_;
};

}  // namespace Veldra::Services
