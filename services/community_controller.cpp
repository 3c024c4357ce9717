// Store page, social pages and the screenshot share, with the picture encoded off the frame.
#include "services/community_controller.h"

#include <chrono>
#include <future>
#include <memory>
#include <optional>
#include <utility>

#include "engine/log.h"
#include "engine/net/cache_folder.h"
#include "engine/object/wiring.h"
#include "engine/render/frame_capture.h"
#include "engine/render/image_cache.h"
#include "services/bridge_controller.h"
#include "services/open_link.h"
#include "services/service_controller.h"
#include "services/service_settings.h"
#include "services/share_sheet.h"

namespace Veldra::Services {

namespace {
constexpr const char* kTag = "COMMUNITY";

struct Written {
  bool ok = false;
  std::string why;
  engine::FrameImage thumbnail;
};

// The encoding takes longer than a frame, so it runs beside the game.
Written writeShot(engine::FrameImage shot, std::filesystem::path file) {
  Written w;
  w.ok = engine::writePng(shot, file, w.why);
  if (w.ok) w.thumbnail = engine::shrinkImage(shot, CommunityController::kThumbnailWidth);
  return w;
}

// The services root is the app's: a press that finds none is a set-up fault.
CommunityController* community() {
  ServiceController* s = engine::required<ServiceController>("the community buttons");
  return s ? s->Communnity() : nullptr;
}

void withCommunity(void (CommunityController::*action)()) {
  if (CommunityController* c = community())
    (c->*action)();
  else
    engine::logError(kTag, "no community service; nothing opened");
}
}  // namespace

void CommunityController::awake() {
  url = serviceSettings().storeUrl();
}

void CommunityController::RateGame() {
  openLink(url);
}

void CommunityController::OpenFacebookVeldra() {
  openLink(serviceSettings().facebookPage);
}

void CommunityController::OpenInstagramVeldra() {
  openLink(serviceSettings().instagramPage);
}

void CommunityController::ShareGame() {
  if (!gameObject().activeInHierarchy()) {
    engine::logError(kTag, "the community service is switched off; nothing shared");
    return;
  }
  startRoutine(shareRoutine());
}

engine::Routine CommunityController::shareRoutine() {
  // Undone however the routine ends, even when it is dropped with its component: the state
  // is shared, so the guard never touches a component that is gone.
  struct Pending {
    std::shared_ptr<ShareState> state;
    bool writes = false;
    explicit Pending(std::shared_ptr<ShareState> s) : state(std::move(s)) { ++state->pending; }
    ~Pending() {
      --state->pending;
      if (writes) state->writing = false;
    }
  } pending(share_);
  // One at a time: the file always ends up holding the newest picture.
  // Polled a frame at a time: gcc 12 destroys a temporary that owns something (a WaitUntil's
  // std::function) twice when it sits in a co_await.
  while (share_->writing) co_await engine::NextFrame{};
  share_->writing = pending.writes = true;
  engine::wantFrame();
  co_await engine::EndOfFrame{};
  std::optional<engine::FrameImage> shot = engine::readFrame();
  const std::filesystem::path file = engine::cacheFolder() / kSharedFile;
  if (!shot) {
    engine::logError(kTag, "the screenshot could not be taken; nothing shared");
    co_return;
  }
  if (!engine::ensureCacheFolder()) {
    engine::logError(kTag,
                     "no cache folder at " + file.parent_path().string() + "; nothing shared");
    co_return;
  }
  std::future<Written> job = std::async(std::launch::async, writeShot, std::move(*shot), file);
  while (job.wait_for(std::chrono::seconds(0)) != std::future_status::ready)
    co_await engine::NextFrame{};
  Written done = job.get();
  if (!done.ok) {
    engine::logError(kTag, "the screenshot was not written (" + done.why + "); nothing shared");
    co_return;
  }
  ++share_->written;
  engine::images().adopt(kThumbnail, done.thumbnail, engine::kKeepImages);
  engine::logInfo(kTag, "screenshot written to " + file.string());
  openShareSheet({file, url, kShareText, kThumbnail, &world()});
}

void connectCommunity(Bridge::BridgeController& bridge) {
  bridge.openStorePage = [] { withCommunity(&CommunityController::RateGame); };
  bridge.shareScreenshot = [] { withCommunity(&CommunityController::ShareGame); };
  bridge.openFacebookPage = [] { withCommunity(&CommunityController::OpenFacebookVeldra); };
  bridge.openInstagramPage = [] { withCommunity(&CommunityController::OpenInstagramVeldra); };
}

}  // namespace Veldra::Services
