// Game start-up: opens the save store, registers the screens and runs the loop.
#include "app/game_app.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>

#include "app/autoplay.h"
#include "app/screen_tour.h"
#include "app/script_runner.h"
#include "app/soak.h"
#include "core/dont_destroy_onload.h"
#include "engine/log.h"
#include "engine/net/http_client.h"
#include "engine/object/component_ref.h"
#include "engine/object/wiring.h"
#include "engine/object/world.h"
#include "engine/platform/alert.h"
#include "engine/platform/host.h"
#include "engine/platform/open_external.h"
#include "engine/platform/startup_clock.h"
#include "engine/random.h"
#include "engine/resources/resources.h"
#include "engine/store/save_lock.h"
#include "engine/store/settings_store.h"
#include "screens/screen_registry.h"
#include "services/ad_sdk_factory.h"
#include "services/house/house_sdk_factory.h"
#include "services/service_settings.h"
#include "ui/ui_controller.h"

namespace app {

namespace {
// Another copy plays on this save: said in one line (and a message box in a window), the save
// left untouched.
int refuseSecondCopy(const std::filesystem::path& save, bool headless) {
  const std::string text = "another copy of the game is playing on '" + save.string() +
                           "'; this one leaves it alone and stops";
  engine::logError("SAVE", text);
  if (!headless) engine::showAlert("Bowrider", "Bowrider is already running on this save.");
  return kSecondCopyExit;
}
}  // namespace

int runGame(const Options& options) {
  engine::random().seed(
      options.seed
          ? *options.seed
          : static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()));

  std::vector<std::string> names;
  if (options.screen) names.push_back(*options.screen);
  for (const auto& [name, at] : options.gotos) names.push_back(name);
  bool scriptDraws = false;
  for (const ScriptStep& step : options.scriptSteps.steps) {
    if (step.kind == ScriptStep::Kind::ExpectScreen) names.push_back(step.name);
    scriptDraws = scriptDraws || step.kind == ScriptStep::Kind::Screenshot;
  }
  if (!names.empty()) {
    // A wrong name is a bad flag: refuse it before anything is opened or written.
    engine::World probe;
    screens::registerScreens(probe);
    for (const std::string& name : names)
      if (!probe.screens().has(name)) {
        std::fprintf(stderr, "bowrider: no screen named '%s'; %s\n", name.c_str(), usage().c_str());
        return 2;
      }
  }

  // Says which copy of the game's files a run uses: a build tree or an installed package.
  engine::logInfo("RESOURCE", "data from " + engine::dataFolder().string() + ", assets from " +
                                  engine::assetFolder().string());
  std::filesystem::path savePath =
      options.save ? *options.save : engine::defaultSavePath("bowrider");
  // One copy a save: a second one would write over what the first has just paid for. Taken
  // before the store opens an existing save, and again once a new one is made; it outlives
  // the store, which is declared after it.
  engine::SaveLock saveLock;
  std::string lockWhy;
  if (saveLock.take(savePath, lockWhy) == engine::SaveLock::Result::Taken)
    return refuseSecondCopy(savePath, options.headless);
  // open() says in one line why a save cannot be used and hands back one in memory.
  std::unique_ptr<engine::SettingsStore> store = engine::SettingsStore::open(savePath);
  if (!store) return 1;
  if (store->persistent() && saveLock.take(savePath, lockWhy) == engine::SaveLock::Result::Taken) {
    store.reset();  // made at the same moment by another copy: it is that copy's now
    return refuseSecondCopy(savePath, options.headless);
  }

  // Addresses, ids and keys of the services come from one file; --services points them at
  // the house server. Without it nothing in the run goes on the network.
  Veldra::Services::ServiceSettings services =
      Veldra::Services::loadServiceSettings(engine::dataFolder() / "services.json");
  if (options.services) services.useHouseServer(*options.services);
  engine::logInfo("SERVICES", services.online
                                  ? "online at " + engine::loggableUrl(services.configHost)
                                  : std::string("offline: no web requests, no ads"));
  Veldra::Services::setServiceSettings(std::move(services));

  engine::HostConfig config;
  config.headless = options.headless;
  config.seconds = options.seconds;
  config.screenshot = options.screenshot;
  config.frameStats = options.frameStats;
  ui::UIController::setDevelopmentKeys(options.dev);
  config.gameSpeed = options.gameSpeed;
  ScriptRunner* runner = nullptr;
  if (scriptDraws)
    config.drawHeadlessFrame = [&runner] { return runner && runner->wantsPicture(); };
  config.width = options.width;
  config.height = options.height;
  engine::Host host;
  if (!host.open(config)) return 1;
  // Links open in the desktop's browser only with a window; headless runs log them.
  if (!options.headless) engine::setLauncher(std::make_unique<engine::SpawnLauncher>());

  int exitCode;
  bool menuShown = false;  // the start-up figure is logged once
  {
    engine::World world;
    world.setSettings(store.get());
    // Our own network stands behind all four ad adapters; offline it asks for nothing.
    Veldra::Services::setAdSdkFactory(Veldra::House::houseSdkFactory(world));
    world.screens().onLoaded([&host, &menuShown](const std::string& name) {
      engine::emitEvent("screen: " + name);
      // Start-up ends with the first frame of a menu that takes input.
      if (name != "Menu" || menuShown) return;
      menuShown = true;
      host.afterNextPresent([] {
        engine::logInfo(
            "STARTUP",
            "menu ready in " + std::to_string(std::lround(engine::msSinceProcessStart())) + " ms");
      });
    });
    const std::string first = options.level ? "Campaign" : options.screen.value_or("Menu");
    screens::registerScreens(world, first);
    world.screens().loadNow("Loading");
    // The loading screen made the launch state; the level is set before the battle reads it.
    if (options.level)
      if (auto* state = engine::required<core::DontDestroyOnload>("--level"))
        state->level = *options.level;
    if (options.autoplay) {
      engine::GameObject& player = world.create("Autoplay");
      player.keepAcrossScreens();
      AutoplayKnobs knobs;
      knobs.aimError = options.aimError.value_or(knobs.aimError);
      knobs.reactionSeconds = options.shotSeconds.value_or(knobs.reactionSeconds);
      const engine::ComponentRef<Autoplay> bot(player.addComponent<Autoplay>(knobs));
      host.setInputHook([bot](engine::World&) {
        if (Autoplay* a = bot.get()) a->feed(a->world().input());
      });
    }
    Soak* soak = nullptr;
    if (options.soak)
      soak = &startSoak(world, *options.soak, [&host](int code) { host.quit(code); });
    std::optional<ScriptRunner> script;
    if (options.script) {
      // Without --seconds the run lasts as long as the script.
      script.emplace(world, options.scriptSteps, !options.seconds,
                     [&host](int code) { host.quit(code); });
      script->wallClockWaits = options.scriptWallClock;
      runner = &*script;
      host.setInputHook([&script](engine::World& w) { script->feed(w.input()); });
      host.setDrawHook([&script](engine::Renderer& r) { script->afterDraw(r); });
    }
    startScreenTour(world, options.gotos);
    exitCode = host.run(world);
    if (script && !script->finished() && !script->failed() && exitCode == 0) {
      engine::logError("SCRIPT", "the run ended at line " +
                                     std::to_string(script->current()->line) +
                                     ", before the script did");
      exitCode = 3;
    }
    if (soak && !soak->done() && exitCode == 0) {
      engine::logError("SOAK", "the run ended after " + std::to_string(soak->played()) + " of " +
                                   std::to_string(*options.soak) + " battles");
      exitCode = 3;
    }
    world.clear();
    Veldra::Services::setAdSdkFactory({});
  }
  store->save();
  return exitCode;
}

}  // namespace app
