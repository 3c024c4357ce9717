// Screen building over several frames and the switch-over from the old screen.
#include "engine/screen/screens.h"

#include <algorithm>
#include <chrono>

#include "engine/log.h"
#include "engine/render/image_cache.h"
#include "engine/scene/world.h"
#include "engine/screen/screen_images.h"

namespace engine {

namespace {
constexpr double kUploadMsWhileWaiting = 2;
}

struct Screens::Pending {
  std::string name;
  ObjectHandle root;
  std::unique_ptr<ScreenBuild> build;
  bool started = false;
  bool additive = false;
};

void ScreenBuild::preload(std::vector<std::string> paths) {
  if (paths.empty()) return;
  for (const std::string& p : paths) images().load(p, imageOwner_);
  steps_.push_back({nullptr, std::move(paths)});
}

void ScreenBuild::preloadTreeImages() {
  // Steps run from an index, so one may queue more behind itself.
  step([this] {
    std::vector<std::string> shown;
    appendImagesShownBy(root_, shown);
    preload(std::move(shown));
  });
}

Screens::Screens(World& world) : world_(world) {}

Screens::~Screens() {
  if (pending_) images().releaseOwner(pending_->build->imageOwner());
}

void Screens::add(std::string name, ScreenBuilder builder) {
  builders_[std::move(name)] = std::move(builder);
}

bool Screens::has(std::string_view name) const {
  return builders_.contains(name);
}

bool Screens::load(std::string_view name) {
  if (!has(name)) {
    logError("SCREEN", "no screen named '" + std::string(name) + "'");
    return false;
  }
  if (pending_) {
    // A newer request replaces an unfinished one, and what it had started to load.
    if (GameObject* old = world_.get(pending_->root)) old->destroy();
    images().releaseOwner(pending_->build->imageOwner());
  }
  pending_ = std::make_unique<Pending>();
  pending_->name = std::string(name);
  GameObject& root = world_.create(std::string(name));
  root.setActive(false);
  pending_->root = root.handle();
  pending_->build = std::make_unique<ScreenBuild>(world_, root, images().newOwner());
  lastProgress_ = 0;
  return true;
}

bool Screens::loadAdditive(std::string_view name) {
  if (!load(name)) return false;
  pending_->additive = true;
  return true;
}

bool Screens::loadNow(std::string_view name) {
  if (!load(name)) return false;
  now_ = true;
  while (pending_) step();
  now_ = false;
  return true;
}

float Screens::progress() const {
  if (!pending_) return lastProgress_;
  const ScreenBuild& b = *pending_->build;
  size_t total = b.steps_.size() + 1;  // the builder call itself counts as one step
  size_t done = pending_->started ? b.done_ + 1 : 0;
  // The fraction first: a finished build then reports exactly 0.9, so bars dividing by it
  // read exactly full.
  return 0.9f * (static_cast<float>(done) / static_cast<float>(total));
}

void Screens::step() {
  if (!pending_) return;
  const auto began = std::chrono::steady_clock::now();
  const Pending* building = pending_.get();
  // With a budget, more steps follow in the same frame while time is left; the switch-over
  // still waits for a frame of its own, so a bar reads full on the frame before it.
  for (bool first = true;; first = false) {
    if (!stepOnce(first) || budgetMs_ <= 0 || pending_.get() != building) return;
    const double used =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - began).count();
    if (used >= budgetMs_) return;
  }
}

bool Screens::stepOnce(bool mayFinish) {
  Pending& p = *pending_;
  if (!world_.get(p.root)) {
    logError("SCREEN", "screen '" + p.name + "' lost its root while loading");
    pending_.reset();
    return false;
  }
  ScreenBuild& b = *p.build;
  if (!p.started) {
    p.started = true;
    builders_[p.name](b);
    lastProgress_ = progress();
    return true;
  }
  for (; b.done_ < b.steps_.size() && !b.steps_[b.done_].work; ++b.done_) {
    const std::vector<std::string>& wanted = b.steps_[b.done_].images;
    if (now_ || inPlace_) images().finish(wanted);
    // Uploads here too, so a world stepped without the host (tests, tools) still gets there.
    images().update(kUploadMsWhileWaiting);
    if (!std::all_of(wanted.begin(), wanted.end(),
                     [](const std::string& p) { return images().settled(p); })) {
      lastProgress_ = progress();
      return false;
    }
  }
  if (b.done_ < b.steps_.size()) {
    auto work = std::move(b.steps_[b.done_].work);
    // Counted first: the work may load another screen, which frees this build.
    ++b.done_;
    work();
    lastProgress_ = progress();
    return true;
  }
  if (mayFinish) finish();
  return false;
}

void Screens::finish() {
  std::unique_ptr<Pending> p = std::move(pending_);
  GameObject* root = world_.get(p->root);
  lastProgress_ = 1;
  if (p->additive) {
    root->setActive(true);
    return;
  }
  // Everything of the old screen goes, except objects kept across screens.
  for (GameObject* r : world_.roots())
    if (r != root && !r->keptAcrossScreens()) r->destroy();
  world_.flushDestroyed();
  // The old screen's images go with it, except those objects kept across screens show.
  ImageOwner owner = p->build->imageOwner();
  std::vector<std::string> kept;
  for (GameObject* r : world_.roots())
    if (r != root) appendImagesShownBy(*r, kept);
  for (const std::string& sprite : kept) images().load(sprite, owner);
  images().releaseAllBut(owner);
  images().setCurrentOwner(owner);
  current_ = p->name;
  root->setActive(true);
  if (onLoaded_) onLoaded_(current_);
}

}  // namespace engine
