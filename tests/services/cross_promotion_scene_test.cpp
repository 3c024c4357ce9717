// Where and when the promotion shows on a screen, and how its clip plays.
#include "services/cross_promotion_controller_scene.h"

#include <gtest/gtest.h>

#include <fstream>

#include "engine/render/image_cache.h"
#include "engine/ui/image.h"
#include "services/promo_video_player.h"
#include "tests/services/promo_fixture.h"

namespace promotest {
namespace {

using Veldra::CrossPromotion::CrossPromotionControllerScene;
using Veldra::CrossPromotion::PromoImage;
using Veldra::CrossPromotion::PromoVideoPlayer;

// A tiny clip of `frames` frames at 12 fps, 4x2 pixels, each frame's luma its number.
std::string tinyClip(int frames) {
  // With 4:2:0 chroma, a 4x2 picture has 4 * 2 = 8 luma bytes and two chroma planes of 2x1, hence
  // the 4 bytes of 'u'. The sizes must match the header, or the reader would lose its place at the
  // next FRAME mark. Frame 0 is made of zero bytes, so the text has to be handled by length and
  // written in binary mode.
  std::string clip = "YUV4MPEG2 W4 H2 F12:1 C420jpeg\n";
  for (int i = 0; i < frames; ++i)
    clip += "FRAME\n" + std::string(8, char(i)) + std::string(4, 'u');
  return clip;
}

// Both screens are built by the same function, so any difference in behaviour between "Menu" and
// "Campaign" comes from the screen's name alone.
class PromoSceneTest : public PromoTest {
 protected:
  // The launch object is created outside the screens' roots, so its once-per-run state outlives
  // the screen changes made by the tests.
  PromoSceneTest() {
    world.create("Launch").addComponent<core::DontDestroyOnload>();
    world.screens().add("Menu", [this](engine::ScreenBuild& b) { build(b.root()); });
    world.screens().add("Campaign", [this](engine::ScreenBuild& b) { build(b.root()); });
  }

  // Runs on each opening of a screen and points the fixture's fields at the new objects. A pointer
  // copied from an earlier screen must not be used after open().
  void build(engine::GameObject& root) {
    icon = &world.create("Icon", &root);
    icon->addComponent<engine::Image>();
    banner = &world.create("Banner", &root);
    banner->addComponent<engine::Image>();
    videoBG = &world.create("VideoBG", &root);
    video = &world.create("Video", &root);
    // The still and the screen are children of the video panel, so hiding the panel hides both
    // whatever their own state is.
    still = &world.create("Still", video);
    screenImage = &world.create("Screen", video).addComponent<engine::Image>();
    player = &video->addComponent<PromoVideoPlayer>();
    player->screen = screenImage;
    player->still = still;
    player->stillImage = &still->addComponent<engine::Image>();
    // Everything starts hidden, so an object found active later was switched on by the scene or by
    // the test itself.
    for (engine::GameObject* o : {icon, banner, videoBG, video}) o->setActive(false);
    // The scene gets its objects after it has been added, which works because open() runs the
    // first frame only after loading the screen.
    scene = &world.create("CrossPromotion", &root).addComponent<CrossPromotionControllerScene>();
    scene->icon = icon;
    scene->banner = banner;
    scene->video = video;
    scene->videoBG = videoBG;
  }

  void open(const char* screen) {
    world.screens().loadNow(screen);
    frame();
  }
  // As if the configuration had come and the icon been downloaded.
  void configured(const std::string& start = "http://127.0.0.1:1/video/a.y4m",
                  const std::string& end = "http://127.0.0.1:1/video/b.y4m") {
    // The fields are written directly instead of through SetUrl, so no picture download is started
    // and the pictures count as ready at once.
    promo->videoURLStartgame = start;
    promo->videoURLEndgame = end;
    promo->EnableCrossPromotion = true;
    promo->appIcon = PromoImage{"Download\\PromoIcon.png", {256, 256}};
    promo->appBanner = PromoImage{"Download\\PromoBanner.png", {800, 200}};
  }
  void tutorialsDone() {
    store->setInt("TutorialFinish", 1);
    store->setInt("TutorialFinishEarn", 1);
  }

  // The world owns these objects. They are null until the first open() and are replaced by the
  // next one.
  engine::GameObject *icon = nullptr, *banner = nullptr, *video = nullptr, *videoBG = nullptr,
                     *still = nullptr;
  engine::Image* screenImage = nullptr;
  PromoVideoPlayer* player = nullptr;
  CrossPromotionControllerScene* scene = nullptr;
};

TEST_F(PromoSceneTest, TheIconWaitsForInitAndForItsPicture) {
  configured();
  open("Menu");
  // Init is expected about 1.5 s after opening. The checks at 1.4 s and 1.6 s bracket it without
  // depending on the exact frame.
  seconds(1.4f);
  EXPECT_FALSE(icon->activeSelf()) << "not before init";
  seconds(0.2f);
  EXPECT_TRUE(icon->activeSelf());
  EXPECT_EQ(icon->getComponent<engine::Image>()->sprite, "Download\\PromoIcon.png");

  // A configuration that comes after init leaves this screen's icon hidden.
  promo->appIcon = {};
  open("Menu");
  seconds(1.6f);
  EXPECT_FALSE(icon->activeSelf());
  configured();
  // The picture is ready again, but the scene looked for it once, at init, and does not look again
  // by itself.
  seconds(1);
  EXPECT_FALSE(icon->activeSelf());
  // An explicit request reads the promotion's state at the time of the call, so the late
  // configuration does count here.
  scene->showBannerCrossPromotion();
  EXPECT_TRUE(banner->activeSelf());
}

TEST_F(PromoSceneTest, SwitchedOffEverythingStaysHidden) {
  configured();
  promo->EnableCrossPromotion = false;
  // With the tutorials done and the pictures ready, the switch is the only thing left that can
  // hold the promotion back.
  tutorialsDone();
  open("Menu");
  // Forced on first, so the checks below prove that the scene hides the objects and not merely
  // that it leaves them alone.
  for (engine::GameObject* o : {icon, banner, video, videoBG}) o->setActive(true);
  seconds(2);
  for (engine::GameObject* o : {icon, banner, video, videoBG}) EXPECT_FALSE(o->activeSelf());
  scene->showIconCrossPromotion();
  scene->showBannerCrossPromotion();
  scene->showVideoCrossPromotion(0);
  for (engine::GameObject* o : {icon, banner, video, videoBG}) EXPECT_FALSE(o->activeSelf());
}

TEST_F(PromoSceneTest, TheStartVideoWaitsForBothTutorialsAndPlaysOncePerRun) {
  configured();
  store->setInt("TutorialFinish", 1);
  open("Menu");
  seconds(2);
  EXPECT_FALSE(video->activeSelf()) << "the earning tutorial is not done";
  // A start video that was held back must not use up the one showing per run. Otherwise the player
  // would miss it after finishing the second tutorial.
  EXPECT_EQ(core::DontDestroyOnload::instance->startGame, 0);

  tutorialsDone();
  open("Menu");
  seconds(2);
  EXPECT_TRUE(video->activeSelf());
  EXPECT_TRUE(videoBG->activeSelf());
  // The menu plays the start clip, not the end-of-battle one.
  EXPECT_EQ(player->url, promo->GetVideoURL());
  EXPECT_TRUE(player->showingStill()) << "the still covers the panel while the clip downloads";

  open("Menu");
  seconds(2);
  EXPECT_FALSE(video->activeSelf()) << "once per run";

  // Other screens never start it.
  core::DontDestroyOnload::instance->startGame = 0;
  // The run's mark was cleared just above, so "once per run" can't be what keeps the video away
  // here.
  open("Campaign");
  seconds(2);
  EXPECT_FALSE(video->activeSelf());
}

TEST_F(PromoSceneTest, EndOfBattleVideoFollowsTheStartAddress) {
  configured("", "http://127.0.0.1:1/video/b.y4m");
  open("Campaign");
  // Switched on by hand so that the call has something to hide. The hiding happens inside the
  // call, with no frame in between.
  video->setActive(true);
  scene->showVideoCrossPromotion(1);
  EXPECT_FALSE(video->activeSelf()) << "no start address: hidden, whatever the end address";

  configured();
  scene->showVideoCrossPromotion(1);
  // The delay is about 2.5 s: still hidden at 2.4 s and visible at 2.6 s.
  seconds(2.4f);
  EXPECT_FALSE(video->activeSelf());
  seconds(0.2f);
  EXPECT_TRUE(video->activeSelf());
  EXPECT_FALSE(videoBG->activeSelf()) << "no backdrop after a battle";
  EXPECT_EQ(player->url, promo->GetVideoURLEndGame());
  scene->hideVideoCrossPromotion();
  EXPECT_FALSE(video->activeSelf());

  // Without the icon there is no video at all.
  promo->appIcon = {};
  // Both addresses are still set, so the missing icon alone stops the video.
  scene->showVideoCrossPromotion(1);
  seconds(3);
  EXPECT_FALSE(video->activeSelf());
}

TEST_F(PromoSceneTest, APressOpensTheQuickLinkOrElseThePackagesStorePage) {
  std::vector<std::string> opened;
  // openLink is shared by all scenes and here captures a local list by reference. It is reset
  // below before that list goes out of scope.
  CrossPromotionControllerScene::openLink = [&](const std::string& l) { opened.push_back(l); };
  open("Menu");
  promo->QuickLink = "http://127.0.0.1/promo/skyarchers.html";
  promo->AndroidAppPackage = "com.norvane.skyarchers";
  scene->onclickCrossPromotion();
  promo->QuickLink.clear();
  scene->onclickCrossPromotion();
  promo->AndroidAppPackage.clear();
  scene->onclickCrossPromotion();
  CrossPromotionControllerScene::openLink = nullptr;
  // Three presses give two links. The quick link wins while both are set, the package is used once
  // the link is cleared, and with neither the press opens nothing.
  EXPECT_EQ(opened, (std::vector<std::string>{"http://127.0.0.1/promo/skyarchers.html",
                                              "market://details?id=com.norvane.skyarchers"}));
}

TEST_F(PromoSceneTest, TheClipPlaysAtItsOwnRateInRealTimeAndLoops) {
  configured();
  open("Menu");
  video->setActive(true);
  const std::filesystem::path file = cache / "tiny.y4m";
  std::filesystem::create_directories(cache);
  std::ofstream(file, std::ios::binary) << tinyClip(6);
  world.clock().setTimeScale(0);  // a paused game does not hold the clip
  player->playFile(file);
  EXPECT_TRUE(player->isPlaying());
  // The first frame is shown inside playFile, before any game frame has run.
  EXPECT_EQ(player->framesShown(), 1);
  EXPECT_FALSE(still->activeSelf());
  EXPECT_TRUE(screenImage->gameObject().activeSelf());
  // The player hands its picture to the screen through the image cache, so the sprite's name and
  // the cache entry must go together.
  EXPECT_EQ(screenImage->sprite, player->frameName());
  EXPECT_EQ(engine::images().state(player->frameName()), engine::ImageState::Ready);
  // Four steps of 1/24 s make 1/6 s, which is two frames at 12 per second: 1 + 2 = 3 shown.
  for (int i = 0; i < 4; ++i) frame(1.f / 24);  // two clip frames' worth
  EXPECT_EQ(player->framesShown(), 3);
  for (int i = 0; i < 10; ++i) frame(1.f / 12);
  EXPECT_TRUE(player->isPlaying()) << "it loops";
  // Ten more clip frames carry the clip past its sixth and last one. A count that ran on would
  // read 13; staying below 7 shows that it starts over with each loop.
  EXPECT_LT(player->framesShown(), 7);
  world.clock().setTimeScale(1);
}

TEST_F(PromoSceneTest, WhatCannotBePlayedShowsTheStill) {
  configured();
  open("Menu");
  video->setActive(true);
  std::filesystem::create_directories(cache);
  // Each file breaks at a different point. The first has a complete frame, 4 * 2 * 3 = 24 bytes,
  // so only its chroma format rules it out. The second has no clip header. The third keeps 30 of
  // the header's 31 bytes, losing the line end and everything after it.
  const std::pair<const char*, std::string> broken[] = {
      {"c444.y4m", "YUV4MPEG2 W4 H2 F12:1 C444\nFRAME\n" + std::string(24, 'x')},
      {"garbage.y4m", "\x89PNG not a clip"},
      {"cut.y4m", tinyClip(1).substr(0, 30)},
  };
  for (const auto& [name, text] : broken) {
    std::ofstream(cache / name, std::ios::binary) << text;
    player->playFile(cache / name);
    frame();
    EXPECT_FALSE(player->isPlaying()) << name;
    EXPECT_TRUE(still->activeSelf()) << name;
    EXPECT_FALSE(screenImage->gameObject().activeSelf()) << name;
    // The still shows the promotion's banner picture, so the panel has something to display even
    // without a clip.
    EXPECT_EQ(player->stillImage->sprite, "Download\\PromoBanner.png") << name;
  }
  // A file that can't be opened takes the same way out as a broken one.
  player->playFile(cache / "missing.y4m");
  EXPECT_TRUE(still->activeSelf());
}

}  // namespace
}  // namespace promotest
