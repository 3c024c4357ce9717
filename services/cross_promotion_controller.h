// CrossPromotionController: the promoted game's addresses and placement switches, its
// downloaded icon and banner, and small download helpers. Lives for the whole run.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/math.h"
#include "engine/net/http_client.h"
#include "engine/object/component.h"
#include "engine/object/single_instance.h"
#include "services/cross_promotion_target.h"

namespace Veldra::CrossPromotion {

/// A downloaded picture, held by the image cache under `name` for the rest of the run.
struct PromoImage {
  std::string name;
  engine::Vec2 size{};
  bool ready() const { return !name.empty(); }
};

class CrossPromotionController : public engine::Component,
                                 public engine::SingleInstance<CrossPromotionController>,
                                 public Services::CrossPromotionTarget {
 public:
  std::string iconURL, bannerURL;
  std::string videoURLStartgame, videoURLEndgame;
  std::string AndroidAppPackage;
  std::string IOSAppID;  // kept for the configuration's sake; nothing here runs on iOS
  /// Empty until their download completes.
  PromoImage appIcon, appBanner;
  bool EnableCrossPromotion = false;
  std::string QuickLink;

  // Placement switches as stored by SetUrl (0 when absent). The screens gate on
  // EnableCrossPromotion; these are kept for layouts that want finer control.
  int EnableVideoOnStart() const;
  int EnableVideoOnEndgame() const;
  int EnableIconOnMenu() const;
  int EnableIconOnEndgame() const;
  int EnableBannerOnSetting() const;
  int EnableBannerOnEndGame() const;

  /// A second copy removes itself; the first lives across screens.
  void awake() override;
  void onDestroy() override;

  void SetUrl(const std::string& iconUrl, const std::string& bannerUrl, const std::string& videoUrl,
              const std::string& videoUrlEndGame, const std::string& androidApp,
              const std::string& iosApp, int startShowVideo, int endgameShowVideo, int menuShowIcon,
              int endgameShowIcon, int settingShowBanner, int endgameShowBanner,
              int enableCrossPromotion, const std::string& quickLink) override;

  const std::string& GetVideoURL() const { return videoURLStartgame; }
  const std::string& GetVideoURLEndGame() const { return videoURLEndgame; }

  // Downloads. An empty address does nothing; a failed one is logged and never calls back.
  // Callbacks run on the game thread on a later frame (GetVideo of a cached file: at once).
  void GetImage(const std::string& url, std::function<void(const PromoImage&)> done);
  void GetText(const std::string& url, std::function<void(const std::string&)> done);
  /// The file goes to the cache folder under a name that cannot leave it.
  void GetVideo(const std::string& url, std::function<void(const std::filesystem::path&)> done);

  /// Whether the promoted game is on this device. The desktop has no package manager to ask:
  /// always false, said once in the log.
  bool CheckAppInstallation(const std::string& bundleId);

  /// The image-cache name a picture downloaded from `url` is held under.
  static std::string imageName(const std::string& url);

 private:
  void request(const std::string& url, const engine::HttpOptions& options,
               std::function<void(engine::HttpResponse&&)> done);

  std::vector<engine::HttpRequestId> pending_;
  /// Video downloads in flight, by file: a second ask for the same clip waits for the first.
  std::map<std::filesystem::path, std::vector<std::function<void(const std::filesystem::path&)>>>
      videoWaiters_;
  bool saidNoPackages_ = false;
};

}  // namespace Veldra::CrossPromotion
