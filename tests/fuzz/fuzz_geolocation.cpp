// Fuzz target: the IP-geolocation reply. Any reply is read or refused without harm, and the
// country it gives picks that country's lists or the "global" ones.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "engine/log.h"
#include "engine/net/http_client.h"
#include "engine/object/world.h"
#include "engine/store/settings_store.h"
#include "services/ads_controller.h"
#include "services/network_info.h"
#include "services/service_controller.h"
#include "services/service_tree.h"
#include "tests/fuzz/fuzz_game.h"

namespace {
// Two banner networks for VN, one everywhere else.
constexpr const char* kConfig = R"({"timeIntersitialNext":90,"timeIntersitialReplay":90,
  "countries":[{"code":"VN","banner":"FAN-ADMOB"},{"code":"global","banner":"UNITY"}]})";

// One world for every input; each starts with no country known.
struct Game {
  Game() {
    // Made first so it is destroyed last: the services cancel their requests as they go.
    engine::http();
    engine::setVerbose(false);
    engine::setErrorsShown(false);
    world.setSettings(store.get());
    tree = Veldra::Services::createServices(world);
    world.step(0.1f);
  }
  std::unique_ptr<engine::SettingsStore> store = engine::SettingsStore::openInMemory();
  engine::World world;
  Veldra::Services::ServiceTree tree;
};
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const auto input = fuzz::asText(data, size);
  static Game game;
  Veldra::Services::ServiceController& services = *game.tree.services;
  services.countryCode.reset();

  const auto info = Veldra::Services::readNetworkInfo(input);
  const bool read = services.applyNetworkInfo(input);
  fuzz::expect(read == info.has_value(), "the service reads what the reader reads");
  fuzz::expect(read == services.countryCode.has_value(), "a country only from a reply");
  if (read) {
    fuzz::expect(*services.countryCode == info->countryCode, "the reply's country");
    fuzz::expect(services.applyConfig(kConfig), "the configuration applies");
    const size_t want = info->countryCode == "VN" ? 2 : 1;
    fuzz::expect(game.tree.ads->bannerAds.size() == want, "the country's list or the global one");
  }
  return 0;
}
