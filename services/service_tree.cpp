// Building the services' object tree.
#include "services/service_tree.h"

#include "engine/object/game_object.h"
#include "engine/scene/world.h"
#include "services/adapter_settings.h"
#include "services/admob_controller.h"
#include "services/ads_controller.h"
#include "services/applovin_controller.h"
#include "services/bridge_controller.h"
#include "services/cross_promotion_controller.h"
#include "services/community_controller.h"
#include "services/facebook_controller.h"
#include "services/fan_controller.h"
#include "services/firebase_controller.h"
#include "services/one_signal_controller.h"
#include "services/service_controller.h"
#include "services/service_settings.h"
#include "services/unity_ads_controller.h"

namespace Veldra::Services {

// Creates the services as two object trees, one under the ServiceController root and one for the
// bridge, and returns pointers to their components. Adapters sit below the ads facade, and the
// other services directly below the root, where ServiceController's child lookups can find them.
// Order matters: settings are applied once all four adapters exist, and ServiceController is added
// after its children. Its `getURL` is copied from the settings on construction, so the run's
// settings must be in place before this is called.
ServiceTree createServices(engine::World& world, const AdSdkFactory& sdks) {
  // An empty factory is allowed: each adapter is then constructed with a null SDK.
  auto sdk = [&](AdType type) { return sdks ? sdks(type) : nullptr; };
  ServiceTree t;
  engine::GameObject& root = world.create("ServiceController");
  engine::GameObject& ads = world.create("Advertisement", &root);
  t.ads = &ads.addComponent<AdsController>();
  t.admob =
      &world.create("Admob", &ads).addComponent<AdsNetwork::AdmobController>(sdk(AdType::Admob));
  // The name the network's messages are addressed to.
  t.applovin = &world.create("ApplovinControll", &ads)
                    .addComponent<AdsNetwork::ApplovinController>(sdk(AdType::Applovin));
  t.fan = &world.create("FacebookAudienceNetwork", &ads)
               .addComponent<AdsNetwork::FanController>(sdk(AdType::AudienceNetwork));
  t.unityAds = &world.create("UnityAds", &ads)
                    .addComponent<AdsNetwork::UnityAdsController>(sdk(AdType::UnityAds));
  // Before the adapters' first frame, when they start their SDKs with these.
  applyAdapterSettings(serviceSettings(), t);
  // Hung under the root because SetUpAds searches from there for the target that receives the
  // promotion addresses.
  t.promo = &world.create("CrossPromotionController", &root)
                 .addComponent<CrossPromotion::CrossPromotionController>();
  t.community = &world.create("CommunityController", &root).addComponent<CommunityController>();
  t.firebase = &world.create("FirebaseController", &root).addComponent<FirebaseController>();
  t.oneSignal = &world.create("OneSignalController", &root).addComponent<OneSignalController>();
  t.facebook = &world.create("FacebookController", &root).addComponent<FacebookController>();
  // Added last: its awake keeps the whole tree across screens.
  t.services = &root.addComponent<ServiceController>();

  // A root of its own, so the child lookups do not reach it; SetUpAds goes through
  // BridgeController::instance instead.
  t.bridge = &world.create("BridgeController").addComponent<Bridge::BridgeController>();
  // Needs the finished bridge, hence its place after the line that creates it.
  connectCommunity(*t.bridge);
  return t;
}

}  // namespace Veldra::Services
