// The one ad SDK interface every network adapter talks to, and the flags its notifications
// set. The house SDK and the test fakes stand behind it; the vendors' SDKs never do.
#pragma once

#include <array>
#include <atomic>
#include <memory>
#include <optional>
#include <string_view>

#include "engine/object/handle.h"
#include "services/native_ads_model.h"

namespace Veldra::AdsNetwork {

enum class AdFormat { Banner, Interstitial, Rewarded, Native };
inline constexpr size_t kAdFormats = 4;

/// How a shown ad ended.
enum class ShowEnd {
  Completed,  // closed after it ran to its end; for a rewarded video, the reward is earned
  Skipped,    // closed before its end: no reward
  Failed,     // could not be shown after all
};

/// Where an SDK reports. Every notification may come from any thread and only sets a flag;
/// the adapter takes (reads and clears) the flags on the game thread once a frame. Each flag
/// has one writer side and one clearing side, so no lock is needed.
class AdSdkSignals {
 public:
  // SDK side, any thread.
  void loaded(AdFormat f) { at(loaded_, f).store(true, std::memory_order_release); }
  void loadFailed(AdFormat f, int code) {
    at(failCode_, f).store(code, std::memory_order_relaxed);
    at(failed_, f).store(true, std::memory_order_release);
  }
  /// The end of an ad that show() accepted; one per shown ad.
  void ended(AdFormat f, ShowEnd end) {
    at(ended_, f).store(static_cast<int>(end) + 1, std::memory_order_release);
  }

  // Adapter side, game thread.
  bool takeLoaded(AdFormat f) { return at(loaded_, f).exchange(false, std::memory_order_acquire); }
  /// The failure's code when one arrived since the last take.
  std::optional<int> takeLoadFailed(AdFormat f) {
    if (!at(failed_, f).exchange(false, std::memory_order_acquire)) return std::nullopt;
    return at(failCode_, f).load(std::memory_order_relaxed);
  }
  std::optional<ShowEnd> takeEnded(AdFormat f) {
    const int v = at(ended_, f).exchange(0, std::memory_order_acquire);
    if (v == 0) return std::nullopt;
    return static_cast<ShowEnd>(v - 1);
  }

 private:
  template <class T>
  static T& at(std::array<T, kAdFormats>& a, AdFormat f) {
    return a[static_cast<size_t>(f)];
  }
  std::array<std::atomic<bool>, kAdFormats> loaded_{};
  std::array<std::atomic<bool>, kAdFormats> failed_{};
  std::array<std::atomic<int>, kAdFormats> failCode_{};
  std::array<std::atomic<int>, kAdFormats> ended_{};
};

/// A part of a shown native ad that a press on `object` opens.
enum class NativeArea { Icon, CallToAction };

/// One network's SDK, owned by its adapter and used on the game thread only; its notifications
/// go to the signals it is started with, from whatever thread it likes.
class AdSdk {
 public:
  virtual ~AdSdk() = default;
  /// Starts the SDK for the network's application id (may be empty). The SDK keeps `signals`
  /// for as long as it may report.
  virtual void start(std::string_view appId, std::shared_ptr<AdSdkSignals> signals) = 0;
  /// Begins loading an ad of `format` for `placement`; `loaded` or `loadFailed` follows.
  virtual void load(AdFormat format, std::string_view placement) = 0;
  /// Whether an ad of `format` is loaded and not yet shown; no side effects.
  virtual bool isReady(AdFormat format) const = 0;
  /// Puts a ready ad on screen; false when none is ready. Every accepted interstitial,
  /// rewarded video and native ad ends later with one `ended`; a banner stays up until hide().
  virtual bool show(AdFormat format, std::string_view placement) = 0;
  /// Takes a banner or native view off the screen and forgets it; nothing for other formats.
  virtual void hide(AdFormat format) = 0;
  /// The last native ad loaded; meaningful once its `loaded` has been taken.
  virtual Services::NativeAdsModel nativeAd() const = 0;
  /// Makes `area` of the loaded native ad open when `object` is pressed; false when refused.
  virtual bool registerNativeArea(NativeArea area, engine::ObjectHandle object) = 0;
};

}  // namespace Veldra::AdsNetwork
