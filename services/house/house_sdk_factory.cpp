// One house SDK per adapter; they share the catalog and the overlay.
#include "services/house/house_sdk_factory.h"

#include "services/house/house_ad_sdk.h"

namespace Veldra::House {

// The returned closure builds a new HouseAdSdk on each call, owned by the caller, and the ad type
// picks the network name handed to it. The closure holds `world` by reference, so the world must
// outlive it. Other types yield null.
Services::AdSdkFactory houseSdkFactory(engine::World& world) {
  return [&world](Services::AdType type) -> std::unique_ptr<AdsNetwork::AdSdk> {
    switch (type) {
      case Services::AdType::Admob:
        return std::make_unique<HouseAdSdk>(world, "AdMob");
      case Services::AdType::Applovin:
        return std::make_unique<HouseAdSdk>(world, "AppLovin");
      case Services::AdType::AudienceNetwork:
        return std::make_unique<HouseAdSdk>(world, "Audience Network");
      case Services::AdType::UnityAds:
        return std::make_unique<HouseAdSdk>(world, "Unity Ads");
      default:
        return nullptr;
    }
  };
}

}  // namespace Veldra::House
