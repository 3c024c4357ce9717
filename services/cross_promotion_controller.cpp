// The promoted game's settings and downloads.
#include "services/cross_promotion_controller.h"

#include <algorithm>
#include <system_error>
#include <utility>

#include "engine/log.h"
#include "engine/net/cache_folder.h"
#include "engine/net/http_client.h"
#include "engine/object/component_ref.h"
#include "engine/object/game_object.h"
#include "engine/object/world.h"
#include "engine/render/image_cache.h"
#include "services/service_settings.h"
#include "services/stored_values.h"

namespace Veldra::CrossPromotion {

namespace {
// Takes a promotion configuration, keeps its addresses in fields and its placement switches in the
// settings store, and downloads the pictures it names. SetUrl is the entry point: it stores the
// values, then asks for the icon and banner. The download helpers all go through one request
// function, which records each running request so that the controller's end can cancel it and
// drops replies that come after that end. Pictures take a second asynchronous step through the
// image cache before they are handed over, while clips go straight to a file in the cache folder.
constexpr const char* kTag = "PROMO";
// SetUrl writes under these keys and the getters read them back, so renaming one makes values
// already stored read as 0.
constexpr const char* kVideoOnStart = "EnableVideoOnStart";
constexpr const char* kVideoOnEndgame = "EnableVideoOnEndgame";
constexpr const char* kIconOnMenu = "EnableIconOnMenu";
constexpr const char* kIconOnEndgame = "EnableIconOnEndgame";
constexpr const char* kBannerOnSetting = "EnableBannerOnSetting";
constexpr const char* kBannerOnEndGame = "EnableBannerOnEndGame";
// An icon or banner far larger than any slot it fills is refused before it is decoded.
constexpr engine::PictureLimits kPromoImageLimits{4096, 16'000'000};
}  // namespace

// The claim is tested first, so a copy that loses it is never marked to outlive its screen.
void CrossPromotionController::awake() {
  // Under the service root it is kept with the root; standing alone it keeps itself.
  if (claimInstance() && !gameObject().parent()) gameObject().keepAcrossScreens();
}

void CrossPromotionController::onDestroy() {
  for (engine::HttpRequestId id : pending_) engine::http().cancel(id);
  pending_.clear();
}

// This and the other five getters read the settings store at every call with 0 as the default, so
// they answer even before SetUrl has run in this session.
int CrossPromotionController::EnableVideoOnStart() const {
  return Services::storedInt(world().settings(), kVideoOnStart, 0);
}
int CrossPromotionController::EnableVideoOnEndgame() const {
  return Services::storedInt(world().settings(), kVideoOnEndgame, 0);
}
int CrossPromotionController::EnableIconOnMenu() const {
  return Services::storedInt(world().settings(), kIconOnMenu, 0);
}
int CrossPromotionController::EnableIconOnEndgame() const {
  return Services::storedInt(world().settings(), kIconOnEndgame, 0);
}
int CrossPromotionController::EnableBannerOnSetting() const {
  return Services::storedInt(world().settings(), kBannerOnSetting, 0);
}
int CrossPromotionController::EnableBannerOnEndGame() const {
  return Services::storedInt(world().settings(), kBannerOnEndGame, 0);
}

void CrossPromotionController::SetUrl(const std::string& iconUrl, const std::string& bannerUrl,
                                      const std::string& videoUrl,
                                      const std::string& videoUrlEndGame,
                                      const std::string& androidApp, const std::string& iosApp,
                                      int startShowVideo, int endgameShowVideo, int menuShowIcon,
                                      int endgameShowIcon, int settingShowBanner,
                                      int endgameShowBanner, int enableCrossPromotion,
                                      const std::string& quickLink) {
  iconURL = iconUrl;
  bannerURL = bannerUrl;
  videoURLStartgame = videoUrl;
  videoURLEndgame = videoUrlEndGame;
  AndroidAppPackage = androidApp;
  IOSAppID = iosApp;
  engine::SettingsStore* store = world().settings();
  // The six switches are stored as given, with no range check.
  Services::storeInt(store, kVideoOnStart, startShowVideo);
  Services::storeInt(store, kVideoOnEndgame, endgameShowVideo);
  Services::storeInt(store, kIconOnMenu, menuShowIcon);
  Services::storeInt(store, kIconOnEndgame, endgameShowIcon);
  Services::storeInt(store, kBannerOnSetting, settingShowBanner);
  Services::storeInt(store, kBannerOnEndGame, endgameShowBanner);
  // A new configuration's pictures replace the old ones only once they have arrived.
  GetImage(iconURL, [this](const PromoImage& image) { appIcon = image; });
  // With an empty address or a failed download the callback never runs, so the previous banner
  // stays; the same holds for the icon.
  GetImage(bannerURL, [this](const PromoImage& image) { appBanner = image; });
  QuickLink = quickLink;
  // Only exactly 1 turns the promotion on; 0, 2 or -1 leave it off. Unlike the switches above this
  // is not stored, so each run starts with it off until SetUrl is called.
  EnableCrossPromotion = enableCrossPromotion == 1;
}

// The name depends on the address alone, so downloading the same address again lands under the
// same cache name.
std::string CrossPromotionController::imageName(const std::string& url) {
  return "Download\\" + engine::cacheFileName(url);
}

void CrossPromotionController::request(const std::string& url, const engine::HttpOptions& options,
                                       std::function<void(engine::HttpResponse&&)> done) {
  engine::ComponentRef<CrossPromotionController> self(*this);
  // The callback is built before get() returns the id it needs, so both share this slot, which is
  // filled once the request has been made.
  auto id = std::make_shared<engine::HttpRequestId>(0);
  *id = engine::http().get(url, options,
                           [self, id, done = std::move(done)](engine::HttpResponse&& r) mutable {
                             // Gone with its object: the request was cancelled, but be sure.
                             if (!self) return;
                             // Removed before `done` runs, so onDestroy cancels only requests that
                             // have not yet answered.
                             std::erase(self->pending_, *id);
                             done(std::move(r));
                           });
  pending_.push_back(*id);
}

// Asks are not joined as they are in GetVideo: two calls for one address make two requests, and
// each calls its own `done`.
void CrossPromotionController::GetImage(const std::string& url,
                                        std::function<void(const PromoImage&)> done) {
  if (url.empty()) return;
  const auto& settings = Services::serviceSettings();
  engine::ComponentRef<CrossPromotionController> self(*this);
  request(url, settings.httpOptions(settings.maxImageBytes),
          [self, url, done = std::move(done)](engine::HttpResponse&& r) {
            if (!r.ok()) {
              engine::logError(kTag,
                               "image " + engine::loggableUrl(url) + " not loaded: " + r.error);
              return;
            }
            // Sized up from its header, decoded on the image worker, shown once uploaded.
            const std::string name = imageName(url);
            engine::images().adoptEncoded(
                name, std::move(r.body), engine::kKeepImages, kPromoImageLimits,
                [self, url, name, done](const std::string& why) {
                  // The decode may end after this controller has gone with its object.
                  if (!self) return;
                  // An empty `why` means the picture was accepted; otherwise the reason is logged
                  // and `done` is not called.
                  if (!why.empty()) {
                    engine::logError(kTag,
                                     "image " + engine::loggableUrl(url) + " is unusable: " + why);
                    return;
                  }
                  const auto size = engine::images().size(name);
                  // A size the cache cannot give becomes a default Vec2; the picture still counts
                  // as ready, since that depends on its name alone.
                  done(PromoImage{name, size.value_or(engine::Vec2{})});
                });
          });
}

void CrossPromotionController::GetText(const std::string& url,
                                       std::function<void(const std::string&)> done) {
  if (url.empty()) return;
  const auto& settings = Services::serviceSettings();
  request(url, settings.httpOptions(settings.maxReplyBytes),
          [url, done = std::move(done)](engine::HttpResponse&& r) {
            if (!r.ok()) {
              engine::logError(kTag,
                               "text " + engine::loggableUrl(url) + " not loaded: " + r.error);
              return;
            }
            // The callback gets a string of its own, not a view into the reply.
            done(std::string(r.text()));
          });
}

void CrossPromotionController::GetVideo(const std::string& url,
                                        std::function<void(const std::filesystem::path&)> done) {
  if (url.empty()) return;
  const std::filesystem::path file = engine::cachePath(url);
  std::error_code ec;
  // The error_code form does not throw: a path that cannot be examined counts as not cached and
  // goes on to the download.
  if (std::filesystem::is_regular_file(file, ec)) {
    done(file);
    return;
  }
  auto& waiters = videoWaiters_[file];
  waiters.push_back(std::move(done));
  // The first ask makes the list one long and goes on to start the download; a second ask for the
  // same file makes it two and returns here, to be served by the first one's reply.
  if (waiters.size() > 1) return;  // already on its way
  if (!engine::ensureCacheFolder()) {
    // Without this the entry would stay, and every later ask for the clip would find a list longer
    // than one and wait for a download that never began.
    videoWaiters_.erase(file);
    return;
  }
  const auto& settings = Services::serviceSettings();
  engine::HttpOptions options = settings.httpOptions(settings.maxVideoBytes);
  // A clip is a few megabytes: give it longer than a reply of text.
  options.totalTimeout = std::max(options.totalTimeout, 120.0);
  options.toFile = file;
  // Capturing `this` is enough here because request() checks that the controller still exists
  // before it calls this.
  request(url, options, [this, url, file](engine::HttpResponse&& r) {
    // The list is taken out and its entry erased before any callback runs, so a callback may call
    // GetVideo again without disturbing the loop. On failure the waiters are dropped uncalled, and
    // the next ask starts a new download.
    auto waiting = std::move(videoWaiters_[file]);
    videoWaiters_.erase(file);
    if (!r.ok() || !r.file) {
      engine::logError(kTag, "video " + engine::loggableUrl(url) + " not loaded: " + r.error);
      return;
    }
    for (auto& fn : waiting) fn(*r.file);
  });
}

bool CrossPromotionController::CheckAppInstallation(const std::string& bundleId) {
  // The flag limits the log to one line per controller, so only the first id asked about is ever
  // named there.
  if (!saidNoPackages_) {
    saidNoPackages_ = true;
    engine::logInfo(kTag, "no package manager on this platform; '" + bundleId +
                              "' and every other game read as not installed");
  }
  return false;
}

}  // namespace Veldra::CrossPromotion
