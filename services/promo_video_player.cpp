// Frame timing and upload of the promo clip.
#include "services/promo_video_player.h"

#include <cmath>

#include "engine/log.h"
#include "engine/object/component_ref.h"
#include "engine/object/game_object.h"
#include "engine/object/world.h"
#include "engine/render/image_cache.h"
#include "engine/ui/image.h"
#include "services/cross_promotion_controller.h"

namespace Veldra::CrossPromotion {

namespace {
constexpr const char* kTag = "PROMO";
// A slow frame never makes the clip race to catch up by more than this many frames.
constexpr int kMaxFramesPerUpdate = 3;
uint64_t nextPlayer = 1;
}  // namespace

PromoVideoPlayer::PromoVideoPlayer() {
  useHooks(engine::kHookUpdate);
}

void PromoVideoPlayer::awake() {
  frameName_ = "Video\\PromoPlayer" + std::to_string(nextPlayer++);
}

bool PromoVideoPlayer::showingStill() const {
  return still && still->activeSelf();
}

void PromoVideoPlayer::showStill() {
  if (screen) screen->gameObject().setActive(false);
  if (stillImage) {
    // The banner, else the icon, of the promoted game; the text alone when neither came, or
    // when there is no promotion service to bring them.
    const CrossPromotionController* promo = CrossPromotionController::instance;
    const std::string picture =
        promo ? (promo->appBanner.ready() ? promo->appBanner.name : promo->appIcon.name)
              : std::string();
    stillImage->sprite = picture;
    stillImage->gameObject().setActive(!picture.empty());
  }
  if (still) still->setActive(true);
}

void PromoVideoPlayer::play() {
  stop();
  showStill();
  const uint64_t id = ++playId_;
  // Optional: without the promotion service the still stays.
  CrossPromotionController* promo = CrossPromotionController::instance;
  if (!promo || url.empty()) return;
  engine::ComponentRef<PromoVideoPlayer> self(*this);
  promo->GetVideo(url, [self, id](const std::filesystem::path& file) {
    if (self && self->playId_ == id && self->gameObject().activeInHierarchy()) self->playFile(file);
  });
}

void PromoVideoPlayer::playFile(const std::filesystem::path& file) {
  reader_.reset();
  file_.close();
  file_.clear();
  file_.open(file, std::ios::binary);
  auto reader = std::make_unique<Y4mReader>(file_);
  if (!file_ || !reader->open()) {
    engine::logError(kTag, "promo clip " + file.filename().string() + " cannot be played (" +
                               (file_ ? reader->error() : std::string("cannot be opened")) +
                               "); showing its still picture");
    file_.close();
    showStill();
    return;
  }
  reader_ = std::move(reader);
  clipTime_ = 0;
  framesShown_ = 0;
  if (!showNextFrame()) return;
}

void PromoVideoPlayer::stop() {
  ++playId_;
  reader_.reset();
  file_.close();
  clipTime_ = 0;
}

bool PromoVideoPlayer::showNextFrame() {
  if (!reader_->nextFrame(planes_)) {
    const bool broken = !reader_->error().empty();
    if (!broken && isLooping && reader_->framesRead() > 0 && reader_->rewind() &&
        reader_->nextFrame(planes_)) {
      clipTime_ = 0;
      framesShown_ = 0;
    } else {
      if (broken) engine::logError(kTag, "promo clip stopped: " + reader_->error());
      const bool anyShown = framesShown_ > 0 || (screen && screen->gameObject().activeSelf());
      reader_.reset();
      file_.close();
      // A clip that ends keeps its last picture; one that never showed anything shows the still.
      if (!anyShown || broken) showStill();
      return false;
    }
  }
  const Y4mHeader& h = reader_->header();
  const std::uint8_t* y = planes_.data();
  const std::uint8_t* u = y + static_cast<size_t>(h.width) * h.height;
  const std::uint8_t* v = u + h.chromaWidth() * h.chromaHeight();
  if (imageOwner_ == 0) imageOwner_ = engine::images().currentOwner();
  engine::images().putYuvFrame(frameName_, h.width, h.height, y, u, v, imageOwner_);
  ++framesShown_;
  if (screen) {
    screen->sprite = frameName_;
    screen->gameObject().setActive(true);
  }
  if (still) still->setActive(false);
  return true;
}

void PromoVideoPlayer::update() {
  if (!reader_) return;
  clipTime_ += world().clock().unscaledDeltaTime();
  const double fps = reader_->header().fps();
  // Frame n is due at n / fps; the first went up when the clip opened.
  for (int i = 0; i < kMaxFramesPerUpdate && reader_ && framesShown_ <= clipTime_ * fps; ++i)
    if (!showNextFrame()) return;
  // Far behind (a long stall): drop the debt rather than fast-forward.
  if (reader_ && framesShown_ + kMaxFramesPerUpdate <= clipTime_ * fps)
    clipTime_ = framesShown_ / fps;
}

void PromoVideoPlayer::onDisable() {
  stop();
}

void PromoVideoPlayer::onDestroy() {
  stop();
  if (imageOwner_ != 0) engine::images().release(frameName_, imageOwner_);
}

}  // namespace Veldra::CrossPromotion
