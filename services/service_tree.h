// The services' objects as the game builds them at start-up: the service root with the ads
// facade and its four adapters below it, and the bridge beside it. All live across screens.
#pragma once

#include <functional>
#include <memory>

#include "services/ad_sdk.h"
#include "services/ad_type.h"

namespace engine {
class World;
}

namespace Veldra::AdsNetwork {
class AdmobController;
class ApplovinController;
class FanController;
class UnityAdsController;
}  // namespace Veldra::AdsNetwork

namespace Veldra::Bridge {
class BridgeController;
}

namespace Veldra::CrossPromotion {
class CrossPromotionController;
}

namespace Veldra {
class OneSignalController;
}

namespace Veldra::Services {

class AdsController;
class CommunityController;
class FacebookController;
class FirebaseController;
class ServiceController;

/// The SDK behind each network's adapter; null (or no factory) leaves that network without
/// one, so it never has an ad ready.
using AdSdkFactory = std::function<std::unique_ptr<AdsNetwork::AdSdk>(AdType)>;

struct ServiceTree {
  ServiceController* services = nullptr;
  AdsController* ads = nullptr;
  AdsNetwork::AdmobController* admob = nullptr;
  AdsNetwork::ApplovinController* applovin = nullptr;
  AdsNetwork::FanController* fan = nullptr;
  AdsNetwork::UnityAdsController* unityAds = nullptr;
  Bridge::BridgeController* bridge = nullptr;
  CrossPromotion::CrossPromotionController* promo = nullptr;
  CommunityController* community = nullptr;
  FirebaseController* firebase = nullptr;
  OneSignalController* oneSignal = nullptr;
  FacebookController* facebook = nullptr;
};

/// Builds the tree in `world`. The adapters start their SDKs on the first frame, so settings
/// (ids, keys) written into them before that frame are the ones used.
ServiceTree createServices(engine::World& world, const AdSdkFactory& sdks = {});

}  // namespace Veldra::Services
