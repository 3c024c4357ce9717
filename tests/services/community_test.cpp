// Community, analytics, push and Facebook services: the bridge's community actions, the
// screenshot share (file, size, newest picture, failures) and the stand-in SDK calls.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <future>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/net/cache_folder.h"
#include "engine/platform/open_external.h"
#include "engine/render/frame_capture.h"
#include "services/community_controller.h"
#include "services/facebook_controller.h"
#include "services/firebase_controller.h"
#include "services/one_signal_controller.h"
#include "services/service_settings.h"
#include "services/share_sheet.h"
#include "tests/engine/software_renderer.h"
#include "tests/services/services_fixture.h"

namespace {

using namespace servicestest;
using Veldra::Services::CommunityController;
using Veldra::Services::ShareRequest;
namespace fs = std::filesystem;

// The facts the tests need from one shared picture. Drawn frames here are a single flat colour, so
// the middle pixel is enough to tell which frame was captured.
struct Pixel {
  int w = 0, h = 0;
  Uint32 centre = 0;  // 0xRRGGBB
};

// Gives nullopt when the file can't be loaded or converted, so a missing or broken picture shows
// up as an empty optional rather than a crash. Converting to ARGB8888 first makes every pixel one
// 32-bit value, whatever format the PNG was stored in.
std::optional<Pixel> readPng(const fs::path& file) {
  SDL_Surface* loaded = IMG_Load(file.string().c_str());
  if (!loaded) return std::nullopt;
  SDL_Surface* s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(loaded);
  if (!s) return std::nullopt;
  Pixel p{s->w, s->h, 0};
  // The pitch counts bytes and may include padding, so the row is found through a byte pointer
  // before the cast to 32-bit pixels. For 640x360 this reads row 180, column 320; the mask then
  // drops the alpha byte.
  const auto* row = static_cast<const Uint8*>(s->pixels) + (s->h / 2) * s->pitch;
  p.centre = reinterpret_cast<const Uint32*>(row)[s->w / 2] & 0xffffff;
  SDL_FreeSurface(s);
  return p;
}

// Replaces the launcher, cache folder, share sheet and frame source, which are shared by the whole
// process, so whatever the constructor installs the destructor has to take out again.
class Community : public ServicesTest {
 protected:
  Community() {
    auto r = std::make_unique<engine::RecordingLauncher>();
    // The raw pointer is taken before ownership moves to the engine, and is good only until the
    // launcher is replaced.
    launcher = r.get();
    engine::setLauncher(std::move(r));
    // The process id keeps test processes that run side by side out of each other's folder. The
    // folder is emptied first in case an earlier process with the same id left files there.
    cache = fs::temp_directory_path() / ("bowrider-community-" + std::to_string(::getpid()));
    fs::remove_all(cache);
    engine::setCacheFolder(cache);
    // Shares go to one file, so a later share overwrites an earlier picture. Decoding it inside
    // the callback keeps what each share really sent.
    Veldra::Services::setShareSheet([this](const ShareRequest& r) {
      shares.push_back(r);
      // What the sheet would send, read while it is being sent.
      sentPictures.push_back(readPng(r.file));
    });
    useScreen(640, 360);
  }
  ~Community() override {
    // The frame source borrows the renderer held by `screen`, which is destroyed only after this
    // body, and the share sheet captures `this`. Both are detached here while what they point to
    // is still alive.
    engine::setFrameSource(nullptr);
    Veldra::Services::setShareSheet(nullptr);
    engine::setCacheFolder(std::nullopt);
    engine::setLauncher(nullptr);
    fs::remove_all(cache);
  }
  void useScreen(int w, int h) {
    // Detached before the old renderer goes, so the engine never holds a pointer to a destroyed
    // one.
    engine::setFrameSource(nullptr);
    screen.reset();  // one renderer owns the image cache at a time
    screen = std::make_unique<enginetest::SoftwareRenderer>(w, h);
    ASSERT_NE(screen->get(), nullptr);
    engine::setFrameSource(screen->get());
  }
  /// One frame drawn in `colour`, as the host would: logic, drawing, then the frame's end.
  void drawnFrame() {
    // Nothing is drawn between the clear and the end of the frame, so a captured picture should
    // show exactly `colour` at its centre.
    world.step(kFrame);
    (*screen)->begin(engine::Color::rgb(colour));
    world.endFrame();
  }
  /// Frames until no share is under way (at most a few seconds of real time).
  void untilShared() {
    // Up to 2000 turns with a 2 ms sleep allow at least 4 s before the share counts as stuck. The
    // second check skips the sleep once a frame has finished the share.
    for (int i = 0; i < 2000 && community().sharing(); ++i) {
      drawnFrame();
      if (community().sharing()) std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    ASSERT_FALSE(community().sharing()) << "the share never finished";
  }
  CommunityController& community() { return *tree.community; }
  fs::path sharedFile() const { return cache / "shared img.png"; }

  engine::RecordingLauncher* launcher = nullptr;
  fs::path cache;
  std::unique_ptr<enginetest::SoftwareRenderer> screen;
  // Changing this between frames marks them, so a picture can be traced to the frame it came from.
  Uint32 colour = 0xd03030;
  // Filled together with `sentPictures`: the same index in both is the same share, with an empty
  // picture if its file could not be read.
  std::vector<ShareRequest> shares;
  std::vector<std::optional<Pixel>> sentPictures;
};

TEST_F(Community, BridgeReachesTheCommunityActions) {
  const auto& settings = Veldra::Services::serviceSettings();
  EXPECT_EQ(community().url, "https://play.google.com/store/apps/details?id=com.norvane.bowrider");
  std::vector<std::string> rewards;
  bridge().RateGame([&] { rewards.push_back("rate"); });
  bridge().ShowFacebook([&] { rewards.push_back("facebook"); });
  bridge().ShowInstagram([&] { rewards.push_back("instagram"); });
  const std::vector<std::vector<std::string>> opened = {
      {"xdg-open", community().url},
      {"xdg-open", settings.facebookPage},
      {"xdg-open", settings.instagramPage},
  };
  EXPECT_EQ(launcher->calls, opened);
  // No frame has run yet, so each reward must have been called within its own bridge call, in
  // order.
  EXPECT_EQ(rewards, (std::vector<std::string>{"rate", "facebook", "instagram"}));

  bridge().ShareGame([&] { rewards.push_back("share"); });
  EXPECT_EQ(rewards.back(), "share") << "the reward comes before the picture is taken";
  untilShared();
  ASSERT_EQ(shares.size(), 1u);
  EXPECT_EQ(shares[0].file, sharedFile());
  EXPECT_EQ(shares[0].subject, community().url);
  EXPECT_EQ(shares[0].text, "Bowrider");
  EXPECT_EQ(shares[0].world, &world);
  EXPECT_EQ(launcher->calls.size(), 3u) << "sharing opens nothing outside the game";
}

TEST_F(Community, ThePictureHasTheScreensPixelSize) {
  struct Case {
    int w, h;
  };
  // Landscape and portrait use the same two numbers, so swapped width and height would be caught.
  // The file is read inside the loop because the next share replaces it.
  for (const Case c : {Case{640, 360}, Case{360, 640}, Case{1000, 1000}}) {
    SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
    useScreen(c.w, c.h);
    community().ShareGame();
    untilShared();
    auto png = readPng(sharedFile());
    ASSERT_TRUE(png);
    EXPECT_EQ(png->w, c.w);
    EXPECT_EQ(png->h, c.h);
    EXPECT_EQ(png->centre, colour);
  }
  EXPECT_EQ(community().sharesWritten(), 3);
}

TEST_F(Community, TwoSharesWriteOneFileWithTheNewerPicture) {
  community().ShareGame();
  untilShared();
  colour = 0x2060e0;
  community().ShareGame();
  untilShared();
  ASSERT_EQ(sentPictures.size(), 2u);
  ASSERT_TRUE(sentPictures[0] && sentPictures[1]);
  EXPECT_EQ(sentPictures[0]->centre, 0xd03030u);
  EXPECT_EQ(sentPictures[1]->centre, 0x2060e0u);
  EXPECT_EQ(shares[0].file, shares[1].file);
  EXPECT_EQ(readPng(sharedFile())->centre, 0x2060e0u);
  int files = 0;
  // Adds one for each regular file directly in the folder; subfolders don't count.
  for (const auto& f : fs::directory_iterator(cache)) files += f.is_regular_file();
  EXPECT_EQ(files, 1) << "no temporary file is left behind";
}

TEST_F(Community, SharesAskedTogetherEndWithTheLaterFrame) {
  // Both requests are made before any frame is drawn, so the second arrives while the first is
  // still waiting.
  community().ShareGame();
  community().ShareGame();
  // Each frame a new colour: the second share must picture a later frame than the first.
  for (int i = 0; i < 2000 && community().sharing(); ++i) {
    // Gives 0x101010, 0x111213, 0x121416 and so on. The value grows with each frame and stays
    // within 24 bits up to i = 238; in that range a larger centre means a later frame.
    colour = 0x101010u + static_cast<Uint32>(i) * 0x010203u;
    drawnFrame();
    if (community().sharing()) std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  ASSERT_FALSE(community().sharing());
  ASSERT_EQ(sentPictures.size(), 2u);
  ASSERT_TRUE(sentPictures[0] && sentPictures[1]);
  EXPECT_GT(sentPictures[1]->centre, sentPictures[0]->centre);
  // The file left on disk must be the second share's, not the first one finishing late.
  EXPECT_EQ(readPng(sharedFile())->centre, sentPictures[1]->centre);
}

TEST_F(Community, FailuresAreLoggedAndPlayGoesOn) {
  struct Case {
    const char* name;
    std::function<void()> breakIt;
  };
  // The cases add up: nothing is restored between them, so the second runs with the cache folder
  // still unusable. /dev/null is not a directory, so no folder can be made beneath it. The
  // fixture's destructor resets both.
  const std::vector<Case> cases = {
      {"cache folder under a file", [] { engine::setCacheFolder(fs::path("/dev/null/x")); }},
      {"no renderer", [] { engine::setFrameSource(nullptr); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.breakIt();
    testing::internal::CaptureStderr();
    community().ShareGame();
    untilShared();
    // One more frame after the failure shows that the game loop still runs, and its output is part
    // of the captured log.
    drawnFrame();
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_NE(log.find("COMMUNITY: error:"), std::string::npos) << log;
    EXPECT_NE(log.find("nothing shared"), std::string::npos) << log;
    EXPECT_TRUE(shares.empty());
    EXPECT_EQ(community().sharesWritten(), 0);
  }
}

// Analytics whose dependency check answers when the test says.
class ScriptedAnalytics : public Veldra::Services::AnalyticsSdk {
 public:
  void logEvent(std::string_view name) override { events->push_back(std::string(name)); }
  // A promise hands out its future only once, so each instance can serve a single check.
  std::future<Veldra::Services::DependencyStatus> checkAndFixDependencies() override {
    return answer->get_future();
  }
  // Shared because the SDK object is moved into the controller; the test keeps its own reference
  // to read the events, and likewise to give the answer.
  std::shared_ptr<std::vector<std::string>> events = std::make_shared<std::vector<std::string>>();
  std::shared_ptr<std::promise<Veldra::Services::DependencyStatus>> answer =
      std::make_shared<std::promise<Veldra::Services::DependencyStatus>>();
};

TEST_F(Community, AnalyticsLogsInOnceAndReportsMissingDependencies) {
  using Veldra::Services::DependencyStatus;
  for (DependencyStatus status : {DependencyStatus::Available, DependencyStatus::UnavailableMissing,
                                  DependencyStatus::UnavailableUpdating}) {
    const std::string name = Veldra::Services::dependencyStatusName(status);
    SCOPED_TRACE(name);
    auto sdk = std::make_unique<ScriptedAnalytics>();
    auto events = sdk->events;
    auto answer = sdk->answer;
    auto& firebase = world.create("Analytics")
                         .addComponent<Veldra::Services::FirebaseController>(std::move(sdk));
    testing::internal::CaptureStderr();
    // Five frames pass without an answer: login must be logged without waiting for the check, and
    // the frames must not block on it.
    for (int i = 0; i < 5; ++i) frame();
    EXPECT_EQ(*events, std::vector<std::string>{"login"});
    EXPECT_FALSE(firebase.dependenciesChecked()) << "the check waits for its answer";
    // The answer comes from another thread, and the join makes sure it is set before the next
    // frames look for it.
    std::thread([answer, status] { answer->set_value(status); }).join();
    for (int i = 0; i < 3; ++i) frame();
    EXPECT_TRUE(firebase.dependenciesChecked());
    EXPECT_EQ(*events, std::vector<std::string>{"login"}) << "one login event per run";
    const std::string log = testing::internal::GetCapturedStderr();
    const std::string line = "Could not resolve all Firebase dependencies: " + name;
    // Checks both ways: the line must appear for the two unavailable states and must be absent for
    // Available.
    EXPECT_EQ(log.find(line) != std::string::npos, status != DependencyStatus::Available) << log;
    firebase.gameObject().destroy();
  }
}

// Records the app id it is started with and reports an opened notification at once, from inside
// start(). The list is shared so the test can read it after the object has moved into the
// controller.
class ScriptedPush : public Veldra::Services::PushSdk {
 public:
  explicit ScriptedPush(std::shared_ptr<std::vector<std::string>> ids) : ids_(std::move(ids)) {}
  void start(const std::string& appId,
             std::function<void(const Veldra::Services::NotificationOpened&)> onOpened) override {
    ids_->push_back(appId);
    if (onOpened) onOpened({"n1"});  // opening one does nothing, and must not crash
  }

 private:
  std::shared_ptr<std::vector<std::string>> ids_;
};

TEST_F(Community, PushRegistersOnlyAWellFormedAppId) {
  struct Case {
    std::string id;
    bool starts;
  };
  // A copy, so the original settings can be put back after the loop has replaced them.
  const Veldra::Services::ServiceSettings saved = Veldra::Services::serviceSettings();
  engine::setErrorsShown(false);
  // The accepted id ends in a capital A, so upper-case hex digits count. The refused ones are
  // empty, one digit short in the last group, without the first hyphen, and with a g among the hex
  // digits.
  for (const Case& c : {Case{"00000000-0000-4000-8000-00000000000A", true}, Case{"", false},
                        Case{"00000000-0000-4000-8000-00000000000", false},
                        Case{"00000000x0000-4000-8000-000000000001", false},
                        Case{"0000000g-0000-4000-8000-000000000001", false}}) {
    SCOPED_TRACE("'" + c.id + "'");
    Veldra::Services::ServiceSettings s = saved;
    s.pushAppId = c.id;
    Veldra::Services::setServiceSettings(s);
    auto ids = std::make_shared<std::vector<std::string>>();
    auto& push = world.create("Push").addComponent<Veldra::OneSignalController>(
        std::make_unique<ScriptedPush>(ids));
    frame();
    frame();
    EXPECT_EQ(push.started(), c.starts);
    // A refused id must never reach the SDK, so the list stays empty instead of holding the bad
    // value.
    EXPECT_EQ(*ids, c.starts ? std::vector<std::string>{c.id} : std::vector<std::string>{});
    push.gameObject().destroy();
  }
  engine::setErrorsShown(true);
  Veldra::Services::setServiceSettings(saved);
}

TEST_F(Community, FacebookResultsReachTheLog) {
  using Veldra::Services::FacebookLogin;
  using Veldra::Services::FacebookShare;
  auto& fb = *tree.facebook;
  EXPECT_TRUE(fb.sdk().isInitialized()) << "started at creation";
  struct Case {
    std::function<void()> run;
    const char* line;
  };
  const std::vector<Case> cases = {
      {[&] {
         fb.OnLogin(FacebookLogin{true, "1234"});
       },
       "FACEBOOK: 1234"},
      {[&] { fb.OnLogin(FacebookLogin{}); }, "FACEBOOK: Canceled Login"},
      {[&] { fb.OnShare(FacebookShare{}); }, "FACEBOOK: Share succeed"},
      {[&] {
         fb.OnShare(FacebookShare{false, "boom"});
       },
       "FACEBOOK: Share link Error: boom"},
      {[&] {
         fb.OnShare(FacebookShare{true, ""});
       },
       "FACEBOOK: Share link Error: cancelled"},
      {[&] { fb.Login(); }, "FACEBOOK: Canceled Login"},
      {[&] { fb.Share(); }, "\"Here a link to website\", \"Veldra Page messeage\""},
  };
  engine::setVerbose(true);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    // Captured afresh for each case, so a line logged by an earlier one can't satisfy a later
    // check. No frame runs in between, so the line has to be written during the call.
    testing::internal::CaptureStderr();
    c.run();
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_NE(log.find(c.line), std::string::npos) << log;
  }
  engine::setVerbose(false);
}

}  // namespace
