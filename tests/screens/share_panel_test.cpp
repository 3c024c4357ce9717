// The community row of the settings panel on the Menu screen: its buttons reach the services
// through the bridge, and a share pictures the drawn screen and shows the share panel.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "core/save_game.h"
#include "engine/net/cache_folder.h"
#include "engine/platform/open_external.h"
#include "engine/render/camera.h"
#include "engine/render/frame_capture.h"
#include "engine/render/image_cache.h"
#include "engine/render/world_pass.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_draw.h"
#include "game/mission_store.h"
#include "services/community_controller.h"
#include "services/service_controller.h"
#include "services/service_settings.h"
#include "tests/engine/software_renderer.h"
#include "tests/screens/screen_fixture.h"
#include "ui/ui_controller.h"
#include "ui/ui_point.h"

namespace {

using engine::GameObject;
namespace fs = std::filesystem;

class SharePanel : public screentest::ScreenFixture {
 protected:
  void SetUp() override {
    auto r = std::make_unique<engine::RecordingLauncher>();
    launcher = r.get();
    engine::setLauncher(std::move(r));
    cache = fs::temp_directory_path() / ("bowrider-share-" + std::to_string(::getpid()));
    fs::remove_all(cache);
    engine::setCacheFolder(cache);
    ASSERT_NE(screen.get(), nullptr);
    engine::setFrameSource(screen.get());
    // As the headless host builds screens: with no frame drawn, no time passes for decoding.
    world.screens().setDecodeInPlace(true);
    pastTutorials();
    open("Menu");
    for (int i = 0; i < 240 && world.screens().current() != "Menu"; ++i) hostFrame();
    ASSERT_EQ(world.screens().current(), "Menu");
    for (int i = 0; i < 70; ++i) hostFrame();
  }
  void TearDown() override {
    ScreenFixture::TearDown();
    engine::setFrameSource(nullptr);
    engine::setCacheFolder(std::nullopt);
    engine::setLauncher(nullptr);
    fs::remove_all(cache);
  }
  /// A frame as the headless host runs it: input, logic, then the frame's end. It is drawn
  /// only when a capture asked for it, or for `picture` (drawing 1920x1080 in software is slow).
  void hostFrame(std::function<void(engine::Input&)> feed = {}, bool picture = false) {
    world.input().beginFrame();
    if (feed) feed(world.input());
    engine::dispatchUiInput(world);
    world.step(1 / 60.f);
    engine::images().update();
    if (engine::takeFrameWanted() || picture) {
      screen->begin(engine::Color::rgb(0x1b2a41));
      engine::drawWorld(world, *screen);
      engine::drawUi(world, *screen);
    } else if (engine::Camera* camera = engine::Camera::active(world)) {
      camera->setOutputSize(screen->outputSize());
    }
    world.endFrame();
  }
  /// Draws a frame and writes it beside the test's other outputs, as a picture to look at.
  void look(const std::string& name) {
    hostFrame({}, true);
    const fs::path file = fs::current_path() / "looks" / name;
    fs::create_directories(file.parent_path());
    EXPECT_TRUE(screen->screenshot(file));
  }
  void tap(const std::string& name, GameObject* within = nullptr) {
    GameObject* o = nullptr;
    if (within)
      o = within->findDeep(name);
    else
      for (GameObject* top : world.roots())
        if (!o) o = top->findDeep(name);
    ASSERT_NE(o, nullptr) << name;
    ASSERT_TRUE(o->activeInHierarchy()) << name;
    const engine::Vec2 at = pixels(ui::canvasCentre(*o));
    hostFrame([at](engine::Input& in) { in.mouseDown(at); });
    hostFrame([at](engine::Input& in) { in.mouseUp(at); });
    for (int i = 0; i < 20; ++i) hostFrame();
  }
  // The loading screen built the services.
  static Veldra::Services::CommunityController* community() {
    return Veldra::Services::ServiceController::instance->Communnity();
  }
  GameObject* settings() { return obj(ui::UIController::instance->settingPanel); }
  int sharesCounted() {
    return core::SaveGame::instance->getKey(game::missions::processKey("Sharers"), 0);
  }

  // The size equals the input screen size set by ScreenFixture, so taps and drawn pixels share one
  // coordinate system.
  enginetest::SoftwareRenderer screen{1920, 1080};
  engine::RecordingLauncher* launcher = nullptr;
  fs::path cache;
};

TEST_F(SharePanel, RateAndSocialButtonsOpenTheirPages) {
  const auto& s = Veldra::Services::serviceSettings();
  tap("SettingButton");
  for (int i = 0; i < 30; ++i) hostFrame();
  look("settings_panel.png");
  tap("Rate", settings());
  tap("Facebook", settings());
  tap("Instagram", settings());
  const std::vector<std::vector<std::string>> opened = {
      {"xdg-open", s.storeUrl()}, {"xdg-open", s.facebookPage}, {"xdg-open", s.instagramPage}};
  EXPECT_EQ(launcher->calls, opened);
}

TEST_F(SharePanel, ShareWritesTheScreenAndShowsThePanel) {
  tap("SettingButton");
  const int before = sharesCounted();
  tap("Share", settings());
  for (int i = 0; i < 600 && community()->sharing(); ++i) {
    hostFrame();
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  ASSERT_FALSE(community()->sharing());
  EXPECT_EQ(sharesCounted(), before + 1) << "the share mission counts the press";

  SDL_Surface* loaded = IMG_Load((cache / "shared img.png").string().c_str());
  ASSERT_NE(loaded, nullptr);
  SDL_Surface* shot = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(loaded);
  ASSERT_NE(shot, nullptr);
  EXPECT_EQ(shot->w, 1920);
  EXPECT_EQ(shot->h, 1080);
  // Frames are drawn only when asked for: a share that did not ask pictures an empty surface.
  const auto* px = static_cast<const Uint32*>(shot->pixels);
  const size_t count = static_cast<size_t>(shot->pitch / 4) * shot->h;
  EXPECT_NE(std::find_if(px, px + count, [&](Uint32 p) { return p != px[0]; }), px + count)
      << "the shared picture is one flat colour";
  SDL_FreeSurface(shot);

  GameObject* panel = world.find("SharePanel");
  ASSERT_NE(panel, nullptr);
  ASSERT_TRUE(panel->activeInHierarchy());
  EXPECT_EQ(panel->findDeep("Subject")->getComponent<engine::Text>()->text, community()->url);
  EXPECT_EQ(panel->findDeep("Text")->getComponent<engine::Text>()->text, "Bowrider")
      << "the game's name, no placeholder";
  EXPECT_EQ(engine::images().state(Veldra::Services::CommunityController::kThumbnail),
            engine::ImageState::Ready);
  for (int i = 0; i < 30; ++i) hostFrame();
  look("share_panel.png");

  tap("StoreButton", panel);
  EXPECT_EQ(launcher->calls,
            (std::vector<std::vector<std::string>>{{"xdg-open", community()->url}}));
  tap("CloseButton", panel);
  EXPECT_FALSE(panel->activeInHierarchy());
}

}  // namespace
