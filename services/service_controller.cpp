// Applying the device's country and the remote configuration.
#include "services/service_controller.h"

#include "core/dont_destroy_onload.h"
#include "engine/log.h"
#include "engine/object/game_object.h"
#include "engine/scene/world.h"
#include "services/ads_controller.h"
#include "services/bridge_controller.h"
#include "services/community_controller.h"
#include "services/cross_promotion_target.h"
#include "services/facebook_controller.h"
#include "services/firebase_controller.h"
#include "services/network_info.h"
#include "services/stored_values.h"

namespace Veldra::Services {

namespace {
// Turns two texts into live ad settings: a geolocation reply gives the country code, and a
// configuration gives the ad lists, intervals and flags chosen for it. applyNetworkInfo only
// records countryCode; applyConfig parses the text and hands the model to SetUpAds, which reads
// that code and feeds the ads facade, the bridge and cross-promotion. The country therefore has to
// be applied first, as a later one does not reselect lists already handed out. A refused text
// leaves countryCode and s3Data as they were.
constexpr const char* kTag = "SERVICES";
// Replies are logged, but only their start: a huge one must not flood the log.
constexpr size_t kLoggedChars = 300;

// Counts bytes: a text of 300 comes back whole, while a 1000-byte reply becomes its first 300
// bytes and "... (1000 bytes)".
std::string shortened(std::string_view text) {
  if (text.size() <= kLoggedChars) return std::string(text);
  return std::string(text.substr(0, kLoggedChars)) + "... (" + std::to_string(text.size()) +
         " bytes)";
}
}  // namespace

void ServiceController::awake() {
  // A copy that loses the claim returns before switching its children on, so the services below it
  // are not activated twice.
  if (!claimInstance()) return;
  for (engine::GameObject* child : gameObject().children()) child->setActive(true);
  gameObject().keepAcrossScreens();
}

AdsController* ServiceController::Advertisement() const {
  return gameObject().getComponentInChildren<AdsController>();
}

CommunityController* ServiceController::Communnity() const {
  return gameObject().getComponentInChildren<CommunityController>();
}

FirebaseController* ServiceController::Firebase() const {
  return gameObject().getComponentInChildren<FirebaseController>();
}

FacebookController* ServiceController::Facebook() const {
  return gameObject().getComponentInChildren<FacebookController>();
}

bool ServiceController::applyNetworkInfo(std::string_view reply) {
  engine::logInfo(kTag, shortened(reply));
  std::string why;
  const auto info = readNetworkInfo(reply, &why);
  if (!info) {
    engine::logError(kTag, "geolocation reply refused: " + why + "; no configuration this run");
    return false;
  }
  // May be an empty string, which SetUpAds treats like an absent code.
  countryCode = info->countryCode;
  engine::logInfo(kTag, "load file s3");
  return true;
}

bool ServiceController::applyConfig(std::string_view text) {
  if (text.empty()) {
    engine::logError(kTag, "the configuration is empty; nothing applied");
    return false;
  }
  engine::logInfo(kTag, shortened(text));
  std::string why;
  auto model = readFileData(text, &why);
  if (!model) {
    engine::logError(kTag, "configuration refused: " + why + "; " +
                               (s3Data ? "the last one stays" : "no ads until one arrives"));
    return false;
  }
  // SetUpAds runs before the move because it reads the model and may refuse it; on failure s3Data
  // keeps the previous configuration.
  if (!SetUpAds(*model)) return false;
  s3Data = std::move(model);
  return true;
}

bool ServiceController::LoadJsonLocal(std::string_view fileName) {
  // A missing resource gives false without a log line here; an empty one is logged by applyConfig.
  const auto text = core::DontDestroyOnload::loadText(fileName);
  return text && applyConfig(*text);
}

bool ServiceController::SetUpAds(const FileData& model) {
  const Country* global = model.find("global");
  if (!global) {
    engine::logError(kTag, model.countries ? "the configuration has no \"global\" entry; "
                                             "nothing applied"
                                           : "the configuration has no \"countries\"; "
                                             "nothing applied");
    return false;
  }
  // An unknown country (no reply, or a reply without one) takes the "global" lists.
  const Country* country =
      countryCode && !countryCode->empty() ? model.find(*countryCode) : nullptr;
  if (!country) country = global;
  // Falls back list by list: a country with its own banner list but an empty inter list gets its
  // banner and the global inter. The spelled-out return type hands back a reference into the model
  // instead of a copy.
  auto pick = [&](std::string Country::*list) -> const std::string& {
    return (country->*list).empty() ? global->*list : country->*list;
  };

  if (AdsController* ads = Advertisement())
    ads->SetAdsData(pick(&Country::banner), pick(&Country::inter), pick(&Country::reward),
                    static_cast<float>(model.timeIntersitialNext),
                    static_cast<float>(model.timeIntersitialReplay), model.firstTime);
  else
    engine::logError(kTag, "no ads facade; the ad lists are not applied");

  const bool rateRewarded = model.rewardRateGame == 1;
  // Optional: without the bridge the flag waits in the store for it.
  if (Bridge::BridgeController* bridge = Bridge::BridgeController::instance) {
    bridge->setIsRewardRateGame(rateRewarded);
    // Zero or less leaves the bridge's own minimum level as it was.
    if (model.intersitialMinLevel > 0) bridge->minInterstitialLevel = model.intersitialMinLevel;
  } else
    storeFlag(world().settings(), "IsRewardRateGame", rateRewarded);

  if (auto* promo = gameObject().getComponentInChildren<CrossPromotionTarget>())
    promo->SetUrl(model.iconUrl, model.bannerUrl, model.videoUrl, model.videoUrlEndGame,
                  model.androidApp, model.iosApp, model.startShowVideo, model.endgameShowVideo,
                  model.menuShowIcon, model.endgameShowIcon, model.settingShowBanner,
                  model.endgameShowBanner, model.enableCrossPromotion, model.quickLink);
  // True even when the facade, bridge or promotion target is absent, so applyConfig still stores
  // the model.
  return true;
}

}  // namespace Veldra::Services
