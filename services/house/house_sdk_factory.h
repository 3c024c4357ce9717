// The house network behind all four ad adapters: what createServices() is given for a build
// without the vendors' SDKs.
#pragma once

#include "services/service_tree.h"

namespace engine {
class World;
}

namespace Veldra::House {

/// A HouseAdSdk for AdMob, AppLovin, Audience Network and Unity Ads, drawing its panels in
/// `world`; no SDK for the networks without an adapter.
Services::AdSdkFactory houseSdkFactory(engine::World& world);

}  // namespace Veldra::House
