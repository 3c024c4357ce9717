// Our own ad network, the one SDK behind every adapter: it loads its creatives over HTTP from
// the house server and shows them as real in-game panels.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "services/ad_sdk.h"
#include "services/house/house_ad_list.h"

namespace engine {
class World;
}

namespace Veldra::House {

class HouseAdSdk : public AdsNetwork::AdSdk {
 public:
  /// `network` names the adapter it stands behind in the log lines.
  HouseAdSdk(engine::World& world, std::string network);
  ~HouseAdSdk() override;

  void start(std::string_view appId, std::shared_ptr<AdsNetwork::AdSdkSignals> signals) override;
  void load(AdsNetwork::AdFormat format, std::string_view placement) override;
  bool isReady(AdsNetwork::AdFormat format) const override;
  bool show(AdsNetwork::AdFormat format, std::string_view placement) override;
  void hide(AdsNetwork::AdFormat format) override;
  Services::NativeAdsModel nativeAd() const override;
  bool registerNativeArea(AdsNetwork::NativeArea area, engine::ObjectHandle object) override;

  enum class Phase { Idle, Loading, Ready, Showing };
  Phase phase(AdsNetwork::AdFormat format) const;

  /// Shared with the downloads and panels in flight, which may outlive the SDK.
  struct State;

 private:
  engine::World& world_;
  std::shared_ptr<State> state_;
};

}  // namespace Veldra::House
