// Fetching the house list and creatives through the game's HTTP client, stepped each frame.
#include "services/house/house_catalog.h"

#include <SDL.h>
#include <SDL_image.h>

#include <atomic>
#include <thread>
#include <utility>

#include "engine/log.h"
#include "engine/render/image_cache.h"
#include "engine/render/image_decoder.h"
#include "services/service_settings.h"

namespace Veldra::House {

namespace {
// Callers queue as waiters, so several askers for one address share a single request. A picture
// passes through four steps: whenImage starts the download, imageArrived checks its header and
// queues the bytes, step hands them to a worker thread, and decoded gives the surface to the image
// cache and answers the waiters. Without a step each frame, pictures stay in the queue. The list
// takes a shorter path, parsed as soon as its reply is in. Waiters are taken out of the shared
// maps and lists before they run, because a callback may come straight back with another request.
constexpr const char* kTag = "HOUSE";

// Takes the waiters by value, so a callback that registers a new one cannot disturb the loop. The
// arguments are passed on as plain lvalues, not forwarded, since each waiter gets the same ones.
template <class Waiters, class... Args>
void runAll(Waiters waiters, Args&&... args) {
  for (auto& done : waiters)
    if (done) done(args...);
}
}  // namespace

HouseCatalog::~HouseCatalog() {
  stopDecoding();
}

std::string HouseCatalog::imageName(const std::string& url) {
  return "House:" + url;
}

void HouseCatalog::fetchList() {
  const Services::ServiceSettings& settings = Services::serviceSettings();
  const std::string url = settings.houseAdsUrl();
  // A list counts as present only for the address it came from, so a changed setting leads to a
  // new fetch.
  if (list_ && listUrl_ == url) return;
  if (listRequest_ != 0) return;
  if (!settings.online) return;
  listUrl_ = url;
  // Dropped before the request, so that a failed fetch leaves the list empty and listArrived
  // answers null.
  list_.reset();
  listRequest_ =
      engine::http().get(url, settings.httpOptions(settings.maxReplyBytes),
                         [this](engine::HttpResponse&& r) { listArrived(std::move(r)); });
}

void HouseCatalog::whenList(ListDone done) {
  if (list_ && listUrl_ == Services::serviceSettings().houseAdsUrl()) {
    done(&*list_);
    return;
  }
  if (!Services::serviceSettings().online) {
    done(nullptr);
    return;
  }
  // With a request already running, fetchList returns at once and this waiter shares that
  // request's answer.
  listWaiters_.push_back(std::move(done));
  fetchList();
}

void HouseCatalog::listArrived(engine::HttpResponse&& reply) {
  // Cleared before the waiters run: one that asks again after a failure can then start a new
  // request.
  listRequest_ = 0;
  std::string why = reply.error;
  if (why.empty()) {
    std::string error;
    if (auto list = readHouseAdList(reply.text(), Services::serviceSettings().houseHost, &error))
      list_ = std::move(*list);
    else
      why = "the ad list cannot be read: " + error;
  }
  if (!why.empty())
    engine::logError(kTag, "no house ads from " + engine::loggableUrl(listUrl_) + ": " + why);
  else
    engine::logInfo(kTag, "ad list from " + engine::loggableUrl(listUrl_));
  runAll(std::exchange(listWaiters_, {}), list_ ? &*list_ : nullptr);
}

void HouseCatalog::whenImage(const std::string& url, ImageDone done) {
  if (auto it = pictures_.find(url); it != pictures_.end()) {
    // Still drawable unless the image cache was emptied since.
    if (engine::images().state(it->second) == engine::ImageState::Ready) {
      // The error code means nothing here; a non-null name is what tells a waiter of success.
      done(&it->second, HouseError::ImageFailed);
      return;
    }
    pictures_.erase(it);
  }
  const Services::ServiceSettings& settings = Services::serviceSettings();
  if (!settings.online) {
    done(nullptr, HouseError::Offline);
    return;
  }
  // Creates the entry on first ask, with request 0. Two formats wanting the same address give one
  // download with two waiters.
  Picture& p = downloads_[url];
  p.waiters.push_back(std::move(done));
  if (p.request != 0) return;
  p.request = engine::http().get(
      url, settings.httpOptions(settings.maxImageBytes),
      [this, url](engine::HttpResponse&& r) { imageArrived(url, std::move(r)); });
}

void HouseCatalog::imageArrived(const std::string& url, engine::HttpResponse&& reply) {
  auto it = downloads_.find(url);
  if (it == downloads_.end()) return;
  std::string why;
  if (reply.ok()) {
    // Sized up from its header: a picture too large to show is never decoded.
    if (const auto header = engine::acceptPicture(reply.body, kCreativeLimits, why)) {
      // Its waiters stay until the picture is decoded, in a frame of its own; the request id
      // stays too, so that nobody asks for it again meanwhile.
      arrived_.push_back({url, std::move(reply.body), header->loader()});
      return;
    }
  }
  // Moved out and erased before any callback, which may add to downloads_ and so invalidate the
  // iterator. Asking again then starts a new download.
  std::vector<ImageDone> waiters = std::move(it->second.waiters);
  downloads_.erase(it);
  const std::string where = engine::loggableUrl(url);
  if (!reply.ok()) {
    engine::logError(kTag, "creative " + where + " did not arrive: " + reply.error);
    runAll(std::move(waiters), nullptr, HouseError::ImageFailed);
    return;
  }
  engine::logError(kTag, "creative " + where + " is " + why);
  runAll(std::move(waiters), nullptr, HouseError::ImageBroken);
}

// One picture on the worker: it writes surface and error, then done; the game thread reads
// them only after seeing done, and joins the thread before letting go.
struct HouseCatalog::Decoding {
  std::string url;
  std::vector<std::uint8_t> body;
  const char* format = nullptr;
  SDL_Surface* surface = nullptr;
  std::string error;
  std::atomic<bool> done{false};
  std::thread worker;
};

void HouseCatalog::step() {
  // The acquire pairs with the worker's release store, making its surface and error visible here.
  if (decoding_ && decoding_->done.load(std::memory_order_acquire)) {
    decoding_->worker.join();
    // Emptying decoding_ first lets this same step start the next queued picture.
    std::unique_ptr<Decoding> d = std::move(decoding_);
    decoded(*d);
  }
  if (decoding_ || arrived_.empty()) return;
  // The loaders set themselves up on first use, which is not safe from two threads at once.
  static const bool loadersReady = (IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG) & IMG_INIT_PNG) != 0;
  // Only a missing PNG loader is logged. Decoding is still tried, and a failure reaches the
  // waiters as ImageBroken.
  if (!loadersReady) engine::logError(kTag, std::string("IMG_Init: ") + IMG_GetError());
  auto d = std::make_unique<Decoding>();
  d->url = std::move(arrived_.front().url);
  d->body = std::move(arrived_.front().body);
  d->format = arrived_.front().format;
  arrived_.pop_front();
  // The raw pointer stays good when the unique_ptr moves into decoding_, as the object itself
  // stays put on the heap and is joined before it is destroyed.
  Decoding* job = d.get();
  d->worker = std::thread([job] {
    engine::ImageDecoder::Result r = engine::ImageDecoder::decodeEncoded(0, job->body, job->format);
    job->surface = r.surface;
    job->error = std::move(r.error);
    // SDL keeps this thread's error text; it goes with the thread.
    SDL_TLSCleanup();
    job->done.store(true, std::memory_order_release);
  });
  decoding_ = std::move(d);
}

void HouseCatalog::decoded(Decoding& d) {
  // Takes the surface out of the job, so the paths below must free it or hand it to the image
  // cache.
  SDL_Surface* surface = std::exchange(d.surface, nullptr);
  auto it = downloads_.find(d.url);
  if (it == downloads_.end()) {
    if (surface) SDL_FreeSurface(surface);
    return;
  }
  std::vector<ImageDone> waiters = std::move(it->second.waiters);
  downloads_.erase(it);
  const std::string where = engine::loggableUrl(d.url);
  std::string why;
  if (!surface)
    why = "not a picture (" + d.error + ")";
  else if (surface->w <= 0 || surface->h <= 0)
    why = "a picture of no size";
  else  // the header said one size; what was decoded must agree
    why = engine::pictureTooLarge({engine::PictureHeader::Format::Png, surface->w, surface->h},
                                  kCreativeLimits);
  if (!why.empty()) {
    if (surface) SDL_FreeSurface(surface);
    engine::logError(kTag, "creative " + where + " is " + why);
    runAll(std::move(waiters), nullptr, HouseError::ImageBroken);
    return;
  }
  const std::string name = imageName(d.url);
  if (!engine::images().adopt(name, surface, engine::kKeepImages)) {
    runAll(std::move(waiters), nullptr, HouseError::ImageBroken);
    return;
  }
  // Recorded before the waiters run, so one that asks for this address again can be answered at
  // once.
  pictures_[d.url] = name;
  runAll(std::move(waiters), &name, HouseError::ImageFailed);
}

// Blocks until a running decode ends, since destroying a joinable std::thread terminates the
// program. A surface nobody collected is freed here.
void HouseCatalog::stopDecoding() {
  if (!decoding_) return;
  if (decoding_->worker.joinable()) decoding_->worker.join();
  if (decoding_->surface) SDL_FreeSurface(decoding_->surface);
  decoding_.reset();
}

// Waiters are dropped without being called, so a load still waiting gets no answer. The requests
// are cancelled first, while downloads_ still holds their ids.
void HouseCatalog::reset() {
  if (listRequest_) engine::http().cancel(listRequest_);
  listRequest_ = 0;
  for (auto& [url, p] : downloads_)
    if (p.request) engine::http().cancel(p.request);
  downloads_.clear();
  arrived_.clear();
  stopDecoding();
  for (auto& [url, name] : pictures_) engine::images().release(name, engine::kKeepImages);
  pictures_.clear();
  list_.reset();
  listUrl_.clear();
  listWaiters_.clear();
}

HouseCatalog& houseCatalog() {
  static HouseCatalog catalog;
  return catalog;
}

}  // namespace Veldra::House
