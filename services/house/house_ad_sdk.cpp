// The house SDK: a load fetches the list (once for every network) and the format's pictures;
// a show puts the matching panel up, and its end comes back as the adapter's notification.
#include "services/house/house_ad_sdk.h"

#include <unordered_set>
#include <utility>

#include "engine/log.h"
#include "engine/object/game_object.h"
#include "engine/scene/world.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "services/house/house_ad_overlay.h"
#include "services/house/house_catalog.h"
#include "services/house/house_links.h"
#include "services/service_settings.h"

namespace Veldra::House {

using AdsNetwork::AdFormat;
using AdsNetwork::ShowEnd;

namespace {
constexpr const char* kTag = "HOUSE";

const char* formatName(AdFormat f) {
  switch (f) {
    case AdFormat::Banner:
      return "banner";
    case AdFormat::Interstitial:
      return "interstitial";
    case AdFormat::Rewarded:
      return "rewarded video";
    case AdFormat::Native:
      return "native ad";
  }
  return "ad";
}
}  // namespace

struct HouseAdSdk::State {
  struct Slot {
    Phase phase = Phase::Idle;
    /// Bumped by every load and hide: answers of an older load are dropped.
    unsigned generation = 0;
    int picturesLeft = 0;
    std::vector<std::string> pictures;  // names, in the order the format asks for them
  };

  std::string network;
  bool started = false;
  std::shared_ptr<AdsNetwork::AdSdkSignals> signals;
  std::array<Slot, AdsNetwork::kAdFormats> slots;
  HouseAdList list;  // as it was when the last load began
  Services::NativeAdsModel native;
  std::unordered_set<uint64_t> pressable;  // objects already opening the native ad

  Slot& slot(AdFormat f) { return slots[static_cast<size_t>(f)]; }
  const Slot& slot(AdFormat f) const { return slots[static_cast<size_t>(f)]; }

  void fail(AdFormat f, HouseError why) {
    Slot& s = slot(f);
    s.phase = Phase::Idle;
    s.pictures.clear();
    engine::logInfo(kTag, network + ": no " + formatName(f) + " (code " +
                              std::to_string(static_cast<int>(why)) + ")");
    if (signals) signals->loadFailed(f, static_cast<int>(why));
  }
  void ready(AdFormat f) {
    slot(f).phase = Phase::Ready;
    if (signals) signals->loaded(f);
  }
};

namespace {
// The pictures a format needs, first the one it cannot do without.
std::vector<std::string> picturesOf(const HouseAdList& list, AdFormat f) {
  switch (f) {
    case AdFormat::Banner:
      return {list.banner.image};
    case AdFormat::Interstitial:
      return {list.interstitial.image};
    case AdFormat::Rewarded:
      return {list.rewarded.image};
    case AdFormat::Native: {
      const HouseNative& n = list.native;
      return {n.mainImg, n.icon, n.adChoice, n.callToActionButton};
    }
  }
  return {};
}

uint64_t key(engine::ObjectHandle h) {
  return (static_cast<uint64_t>(h.generation) << 32) | h.index;
}
}  // namespace

HouseAdSdk::HouseAdSdk(engine::World& world, std::string network)
    : world_(world), state_(std::make_shared<State>()) {
  state_->network = std::move(network);
}

// A banner of ours goes with the state it was shown for.
HouseAdSdk::~HouseAdSdk() = default;

void HouseAdSdk::start(std::string_view appId, std::shared_ptr<AdsNetwork::AdSdkSignals> signals) {
  state_->signals = std::move(signals);
  state_->started = true;
  engine::logInfo(kTag, state_->network + " started" +
                            (appId.empty() ? std::string() : " for " + std::string(appId)));
  // The overlay decodes the arrived pictures, one a frame, from now on.
  HouseAdOverlay::in(world_);
  houseCatalog().fetchList();
}

HouseAdSdk::Phase HouseAdSdk::phase(AdFormat format) const {
  return state_->slot(format).phase;
}

void HouseAdSdk::load(AdFormat format, std::string_view /*placement*/) {
  State::Slot& s = state_->slot(format);
  if (!state_->started) return;
  if (s.phase == Phase::Loading) return;  // its answer is on the way
  if (s.phase == Phase::Showing) return;  // the next one is asked for once this one ends
  if (s.phase == Phase::Ready) {
    state_->ready(format);
    return;
  }
  s.phase = Phase::Loading;
  const unsigned generation = ++s.generation;
  std::weak_ptr<State> weak = state_;
  houseCatalog().whenList([weak, format, generation](const HouseAdList* list) {
    auto st = weak.lock();
    if (!st || st->slot(format).generation != generation) return;
    if (!list)
      return st->fail(format, Services::serviceSettings().online ? HouseError::ListFailed
                                                                 : HouseError::Offline);
    std::vector<std::string> urls = picturesOf(*list, format);
    if (urls.empty() || urls.front().empty()) return st->fail(format, HouseError::NoCreative);
    if (format == AdFormat::Native && list->native.title.empty())
      return st->fail(format, HouseError::NoCreative);
    st->list = *list;
    State::Slot& slot = st->slot(format);
    slot.pictures.assign(urls.size(), {});
    slot.picturesLeft = static_cast<int>(urls.size());
    for (size_t i = 0; i < urls.size(); ++i) {
      auto arrived = [weak, format, generation, i](const std::string* name, HouseError why) {
        auto st = weak.lock();
        if (!st) return;
        State::Slot& slot = st->slot(format);
        if (slot.generation != generation || slot.phase != Phase::Loading) return;
        if (!name) return st->fail(format, why);
        slot.pictures[i] = *name;
        if (--slot.picturesLeft == 0) st->ready(format);
      };
      // A format's optional pictures (a native ad's badge) may simply be absent.
      if (urls[i].empty())
        arrived(&urls[i], HouseError::NoCreative);
      else
        houseCatalog().whenImage(urls[i], arrived);
    }
  });
}

bool HouseAdSdk::isReady(AdFormat format) const {
  const State::Slot& s = state_->slot(format);
  return s.phase == Phase::Ready || (format == AdFormat::Banner && s.phase == Phase::Showing);
}

bool HouseAdSdk::show(AdFormat format, std::string_view /*placement*/) {
  State::Slot& s = state_->slot(format);
  if (s.phase != Phase::Ready || s.pictures.empty()) return false;
  HouseAdOverlay& overlay = HouseAdOverlay::in(world_);
  std::weak_ptr<State> weak = state_;
  const unsigned generation = s.generation;
  auto ended = [weak, format, generation](ShowEnd end) {
    auto st = weak.lock();
    if (!st) return;
    State::Slot& slot = st->slot(format);
    if (slot.generation == generation && slot.phase == Phase::Showing) {
      slot.phase = Phase::Idle;
      slot.pictures.clear();
    }
    if (st->signals) st->signals->ended(format, end);
  };
  const HouseAdList& list = state_->list;
  bool shown = true;
  switch (format) {
    case AdFormat::Interstitial:
      shown = overlay.showInterstitial(s.pictures.front(), list.interstitial.closeAfter,
                                       list.interstitial.link, ended);
      break;
    case AdFormat::Rewarded:
      shown = overlay.showRewarded(s.pictures.front(), list.rewarded.duration, list.rewarded.link,
                                   ended);
      break;
    case AdFormat::Banner:
      overlay.showBanner(state_, s.pictures.front(), list.banner.link);
      break;
    case AdFormat::Native:
      // The views draw it; it is up until hide().
      break;
  }
  if (!shown) return false;
  s.phase = Phase::Showing;
  engine::logInfo(kTag, state_->network + " shows its " + formatName(format));
  return true;
}

void HouseAdSdk::hide(AdFormat format) {
  State::Slot& s = state_->slot(format);
  if (format != AdFormat::Banner && format != AdFormat::Native) return;
  const bool wasShowing = s.phase == Phase::Showing;
  ++s.generation;
  s.phase = Phase::Idle;
  s.pictures.clear();
  if (format == AdFormat::Banner) {
    if (HouseAdOverlay* overlay = HouseAdOverlay::find(world_)) overlay->hideBanner(state_.get());
  } else if (wasShowing && state_->signals) {
    state_->signals->ended(AdFormat::Native, ShowEnd::Completed);
  }
}

Services::NativeAdsModel HouseAdSdk::nativeAd() const {
  const State::Slot& s = state_->slot(AdFormat::Native);
  Services::NativeAdsModel m;
  if (s.phase != Phase::Ready && s.phase != Phase::Showing) return m;
  const HouseNative& n = state_->list.native;
  m.title = n.title;
  m.body = n.body;
  m.callToActionText = n.callToActionText;
  m.advertiserName = n.advertiserName;
  m.socialContext = n.socialContext;
  m.sponsored = n.sponsored;
  m.storeName = n.storeName;
  m.price = n.price;
  m.star = n.star;
  // Pictures in the order picturesOf() asks for them; absent ones are empty names.
  if (s.pictures.size() == 4) {
    m.mainImg = s.pictures[0];
    m.iconAds = s.pictures[1];
    m.adChoice = s.pictures[2];
    m.callToActionButton = s.pictures[3];
  }
  return m;
}

bool HouseAdSdk::registerNativeArea(AdsNetwork::NativeArea /*area*/, engine::ObjectHandle object) {
  engine::GameObject* o = world_.get(object);
  if (!o || state_->list.native.link.empty()) return false;
  if (!state_->pressable.insert(key(object)).second) return true;
  if (auto* img = o->getComponent<engine::Image>()) img->raycastTarget = true;
  auto* button = o->getComponent<engine::Button>();
  if (!button) button = &o->addComponent<engine::Button>();
  std::weak_ptr<State> weak = state_;
  // The view's own press still runs; the ad's page opens after it.
  button->onClick = [weak, before = std::move(button->onClick)] {
    if (before) before();
    if (auto st = weak.lock()) openHouseLink(st->list.native.link);
  };
  return true;
}

}  // namespace Veldra::House
