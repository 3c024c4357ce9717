// Network ids and keys from the settings into the adapters.
#include "services/adapter_settings.h"

#include "services/admob_controller.h"
#include "services/applovin_controller.h"
#include "services/fan_controller.h"
#include "services/service_settings.h"
#include "services/service_tree.h"
#include "services/unity_ads_controller.h"

namespace Veldra::Services {

// Writes each network's ids over the public fields of its adapter and skips a network whose
// pointer in the tree is null. Values are assigned as they stand, so an empty setting also
// replaces an adapter's built-in default. AdMob's start() reads these fields to start the SDK and
// preload, so a later copy would miss those first requests.
void applyAdapterSettings(const ServiceSettings& s, const ServiceTree& tree) {
  if (AdsNetwork::AdmobController* a = tree.admob) {
    a->appID = s.admob.appID;
    a->bannerID = s.admob.bannerID;
    a->intersitialID = s.admob.intersitialID;
    a->rewardedID = s.admob.rewardedID;
    a->nativeID = s.admob.nativeID;
  }
  if (AdsNetwork::ApplovinController* a = tree.applovin) a->SDK_KEY = s.applovin.SDK_KEY;
  if (AdsNetwork::FanController* a = tree.fan) {
    a->bannerID = s.fan.bannerID;
    a->intersitialID = s.fan.intersitialID;
    a->rewardedID = s.fan.rewardedID;
  }
  if (AdsNetwork::UnityAdsController* a = tree.unityAds) {
    a->unityGameID = s.unityAds.unityGameID;
    a->bannerID = s.unityAds.bannerID;
    a->intersitialID = s.unityAds.intersitialID;
    a->rewardedID = s.unityAds.rewardedID;
  }
}

}  // namespace Veldra::Services
