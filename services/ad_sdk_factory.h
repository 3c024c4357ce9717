// The SDKs the game's own service tree is built with: whoever provides them registers a
// factory before the loading screen runs; none registered means no network has an SDK.
#pragma once

#include "services/service_tree.h"

namespace Veldra::Services {

/// Replaces the factory the loading screen hands to createServices(); empty for none.
void setAdSdkFactory(AdSdkFactory factory);
/// The registered factory; empty until one is set.
const AdSdkFactory& adSdkFactory();

}  // namespace Veldra::Services
