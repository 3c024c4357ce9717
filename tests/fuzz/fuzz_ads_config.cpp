// Fuzz target: the remote advertising configuration as it arrives from the network. A text
// that is refused leaves the last good configuration applied; one that is taken is applied
// whole, and every interstitial request still closes exactly once.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "engine/log.h"
#include "engine/net/http_client.h"
#include "engine/object/world.h"
#include "engine/store/settings_store.h"
#include "services/ads_controller.h"
#include "services/bridge_controller.h"
#include "services/file_data.h"
#include "services/service_controller.h"
#include "services/service_tree.h"
#include "tests/fuzz/fuzz_game.h"

namespace {
constexpr const char* kGood = R"({"timeIntersitialNext":91,"timeIntersitialReplay":92,
  "firstTime":0,"rewardRateGame":1,
  "countries":[{"code":"global","banner":"FAN","inter":"ADMOB-UNITY","reward":"UNITY"}]})";

// Network keys in a list: pieces between hyphens.
size_t pieces(const std::string& list) {
  size_t n = 1;
  for (char c : list) n += c == '-';
  return n;
}
}  // namespace

// One world for every input: building one per input would be most of the cost. Each input
// starts from the good configuration freshly applied and the pacing as at start.
struct Game {
  Game() {
    // Made first so it is destroyed last: the services cancel their requests as they go.
    engine::http();
    engine::setVerbose(false);
    engine::setErrorsShown(false);
    world.setSettings(store.get());
    tree = Veldra::Services::createServices(world);
    world.step(0.1f);
    tree.services->countryCode = "VN";
  }
  std::unique_ptr<engine::SettingsStore> store = engine::SettingsStore::openInMemory();
  engine::World world;
  Veldra::Services::ServiceTree tree;
};

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const auto input = fuzz::asText(data, size);
  static Game game;
  engine::World& world = game.world;
  const Veldra::Services::ServiceTree& tree = game.tree;
  fuzz::expect(tree.services->applyConfig(kGood), "the good configuration applies");
  tree.ads->isCheckCountNext = tree.ads->isCheckCountReplay = tree.ads->startShow = false;

  const bool taken = tree.services->applyConfig(input);
  Veldra::Services::AdsController& ads = *tree.ads;
  if (!taken) {
    fuzz::expect(ads.TimeShowAdNext() == 91 && ads.TimeShowAdReplay() == 92,
                 "a refused text leaves the intervals");
    fuzz::expect(
        ads.bannerAds.size() == 1 && ads.intersitialAds.size() == 2 && ads.rewardedAds.size() == 1,
        "a refused text leaves the lists");
    fuzz::expect(tree.bridge->IsRewardRateGame(), "a refused text leaves the flags");
    fuzz::expect(tree.services->s3Data && tree.services->s3Data->timeIntersitialNext == 91,
                 "a refused text leaves the last good record");
  } else {
    const auto& d = tree.services->s3Data;
    fuzz::expect(d.has_value(), "a taken text is the record");
    fuzz::expect(Veldra::Services::readFileData(input).has_value(), "a taken text reads");
    fuzz::expect(ads.TimeShowAdNext() == static_cast<float>(d->timeIntersitialNext),
                 "the interval is stored as read");
    const Veldra::Services::Country* global = d->find("global");
    fuzz::expect(global != nullptr, "a taken text has a global entry");
    const Veldra::Services::Country* vn = d->find("VN");
    auto list = [&](std::string Veldra::Services::Country::*field) {
      return vn && !(vn->*field).empty() ? vn->*field : global->*field;
    };
    fuzz::expect(ads.intersitialAds.size() <= pieces(list(&Veldra::Services::Country::inter)),
                 "no more networks than keys");
    fuzz::expect(tree.bridge->IsRewardRateGame() == (d->rewardRateGame == 1),
                 "the rating flag is on only for 1");
  }
  for (int i = 0; i < 4; ++i) {
    int closed = 0;
    ads.ShowIntersitial(i % 2 == 0, [&] { ++closed; });
    fuzz::expect(closed == 1, "with no network ready every request closes at once, once");
    world.step(0.1f);
  }
  return 0;
}
