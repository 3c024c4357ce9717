// The build's network ids and keys, written into the four adapters before they start.
#pragma once

namespace Veldra::Services {

struct ServiceSettings;
struct ServiceTree;

/// Copies each network's ids and keys from `settings` into its adapter in `tree` (those
/// present); call before the adapters' first frame, when they hand the ids to their SDKs.
void applyAdapterSettings(const ServiceSettings& settings, const ServiceTree& tree);

}  // namespace Veldra::Services
