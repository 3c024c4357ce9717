// An ad SDK whose answers a test sets: ready or not, loads that fail, ads closed early or
// watched to the end, notifications sent from another thread.
#pragma once

#include <array>
#include <atomic>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "services/ad_sdk.h"

namespace Veldra::AdsNetwork {

class ScriptedAdSdk : public AdSdk {
 public:
  /// What a load() does.
  enum class Load {
    Instant,  // ready at once, `loaded` sent
    Manual,   // nothing until completeLoad() or failLoad()
    Fail,     // `loadFailed` sent with failCode
  };

  /// The test's side, reachable after the adapter took ownership of the SDK.
  struct Script {
    std::array<Load, kAdFormats> load{Load::Instant, Load::Instant, Load::Instant, Load::Instant};
    int failCode = 3;
    /// Every notification is sent from a thread of its own (joined before the call returns).
    bool fromOtherThread = false;
    Services::NativeAdsModel native;
    bool refuseNativeAreas = false;

    // What the adapter asked for.
    std::array<int, kAdFormats> loads{};
    std::array<int, kAdFormats> shows{};
    std::array<int, kAdFormats> hides{};
    std::vector<std::string> placements;  // of every load and show, in order
    std::vector<std::pair<NativeArea, engine::ObjectHandle>> nativeAreas;
    std::string startedWith;
    bool started = false;

    std::array<std::atomic<bool>, kAdFormats> ready{};
    /// The ad on screen of each format, until it ends.
    std::array<bool, kAdFormats> showing{};
    std::shared_ptr<AdSdkSignals> signals;

    // The SDK's answers.
    void completeLoad(AdFormat f);
    void failLoad(AdFormat f);
    /// The shown ad of `f` ends as `end` (a player closing it, or watching it through).
    void end(AdFormat f, ShowEnd end);
    bool isShowing(AdFormat f) const { return showing[index(f)]; }
    int shown(AdFormat f) const { return shows[index(f)]; }
    int loaded(AdFormat f) const { return loads[index(f)]; }
    void setReady(AdFormat f, bool r) { ready[index(f)] = r; }

    static size_t index(AdFormat f) { return static_cast<size_t>(f); }
    template <class Fn>
    void send(Fn fn);
  };

  ScriptedAdSdk() : script_(std::make_shared<Script>()) {}
  /// The script stays with the test after the SDK moved into its adapter.
  std::shared_ptr<Script> script() const { return script_; }

  void start(std::string_view appId, std::shared_ptr<AdSdkSignals> signals) override;
  void load(AdFormat format, std::string_view placement) override;
  bool isReady(AdFormat format) const override;
  bool show(AdFormat format, std::string_view placement) override;
  void hide(AdFormat format) override;
  Services::NativeAdsModel nativeAd() const override { return script_->native; }
  bool registerNativeArea(NativeArea area, engine::ObjectHandle object) override;

 private:
  std::shared_ptr<Script> script_;
};

}  // namespace Veldra::AdsNetwork
