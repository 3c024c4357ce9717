// The decoding worker: one thread, a queue of files, a list of finished surfaces.
#include "engine/render/image_decoder.h"

#include <SDL.h>
#include <SDL_image.h>
#include <cmath>

#include <algorithm>

namespace engine {

ImageDecoder::~ImageDecoder() {
  {
    std::lock_guard lock(mutex_);
    stop_ = true;
    queue_.clear();
  }
  wake_.notify_all();
  if (worker_.joinable()) worker_.join();
  for (Result& r : finished_)
    if (r.surface) SDL_FreeSurface(r.surface);
}

uint64_t ImageDecoder::submit(std::filesystem::path file, float scale) {
  return queue({0, std::move(file), scale, {}, nullptr});
}

uint64_t ImageDecoder::submitEncoded(std::vector<std::uint8_t> bytes, const char* format) {
  return queue({0, {}, 1, std::move(bytes), format});
}

uint64_t ImageDecoder::queue(Job job) {
  std::lock_guard lock(mutex_);
  if (!worker_.joinable()) worker_ = std::thread([this] { run(); });
  job.id = nextJob_++;
  const uint64_t id = job.id;
  queue_.push_back(std::move(job));
  wake_.notify_one();
  return id;
}

namespace {
size_t bytesOf(const SDL_Surface* s) {
  return s ? static_cast<size_t>(s->pitch) * static_cast<size_t>(s->h) : 0;
}
}  // namespace

std::optional<ImageDecoder::Result> ImageDecoder::takeFinished() {
  std::optional<Result> out;
  {
    std::lock_guard lock(mutex_);
    if (finished_.empty()) return out;
    out = std::move(finished_.front());
    finished_.erase(finished_.begin());
    waitingBytes_ -= bytesOf(out->surface);
  }
  wake_.notify_one();
  return out;
}

ImageDecoder::Result ImageDecoder::wait(uint64_t job) {
  std::unique_lock lock(mutex_);
  // Counted as waiting so the worker does not pause for the look-ahead limit meanwhile.
  ++waiters_;
  wake_.notify_one();
  for (;;) {
    auto it = std::find_if(finished_.begin(), finished_.end(),
                           [job](const Result& r) { return r.job == job; });
    if (it != finished_.end()) {
      Result r = std::move(*it);
      finished_.erase(it);
      waitingBytes_ -= bytesOf(r.surface);
      --waiters_;
      return r;
    }
    bool coming = decoding_ == job || std::any_of(queue_.begin(), queue_.end(),
                                                  [job](const Job& j) { return j.id == job; });
    if (!coming || stop_) {
      --waiters_;
      return {job, nullptr, "not queued"};
    }
    done_.wait(lock);
  }
}

void ImageDecoder::cancelAll() {
  std::vector<Result> dropped;
  {
    std::lock_guard lock(mutex_);
    queue_.clear();
    dropped.swap(finished_);
    waitingBytes_ = 0;
    cancelledBefore_ = nextJob_;
  }
  done_.notify_all();
  for (Result& r : dropped)
    if (r.surface) SDL_FreeSurface(r.surface);
}

namespace {
// 32-bit pixels with alpha, shrunk by `scale`: the form every texture is made from.
ImageDecoder::Result prepared(uint64_t job, SDL_Surface* s, float scale);
}  // namespace

ImageDecoder::Result ImageDecoder::decode(uint64_t job, const std::filesystem::path& file,
                                          float scale) {
  return prepared(job, IMG_Load(file.string().c_str()), scale);
}

ImageDecoder::Result ImageDecoder::decodeEncoded(uint64_t job,
                                                 const std::vector<std::uint8_t>& bytes,
                                                 const char* format) {
  if (bytes.empty() || bytes.size() > static_cast<size_t>(INT32_MAX))
    return {job, nullptr, "no bytes to decode"};
  SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  if (!rw) return {job, nullptr, SDL_GetError()};
  // Typed: only the loader the header was checked for ever sees these bytes.
  return prepared(job, IMG_LoadTyped_RW(rw, 1, format), 1);
}

namespace {
ImageDecoder::Result prepared(uint64_t job, SDL_Surface* s, float scale) {
  ImageDecoder::Result r{job, nullptr, {}};
  if (!s) {
    r.error = IMG_GetError();
    return r;
  }
  // Opaque PNGs decode as 24-bit; converted here, off the main thread, the upload is a copy.
  if (s->format->format != SDL_PIXELFORMAT_ABGR8888 &&
      s->format->format != SDL_PIXELFORMAT_ARGB8888) {
    SDL_Surface* c = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ABGR8888, 0);
    SDL_FreeSurface(s);
    s = c;
    if (!s) {
      r.error = SDL_GetError();
      return r;
    }
  }
  // Shrunk once here rather than by the GPU every frame, and a third of the memory at 720p.
  const int w = static_cast<int>(std::ceil(static_cast<float>(s->w) * scale));
  const int h = static_cast<int>(std::ceil(static_cast<float>(s->h) * scale));
  if (scale < 0.95f && w >= 8 && h >= 8) {
    if (SDL_Surface* small = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, s->format->format)) {
      if (SDL_SoftStretchLinear(s, nullptr, small, nullptr) == 0) {
        SDL_FreeSurface(s);
        s = small;
      } else {
        SDL_FreeSurface(small);  // kept at full size: only memory is lost
      }
    }
  }
  r.surface = s;
  return r;
}
}  // namespace

void ImageDecoder::run() {
  for (;;) {
    Job job;
    {
      std::unique_lock lock(mutex_);
      wake_.wait(lock, [this] {
        return stop_ || (!queue_.empty() && (waitingBytes_ < kLookaheadBytes || waiters_ > 0));
      });
      if (stop_) {
        // SDL keeps this thread's error text in storage only SDL's own threads free by themselves.
        SDL_TLSCleanup();
        return;
      }
      job = std::move(queue_.front());
      queue_.pop_front();
      decoding_ = job.id;
    }
    Result r = job.format ? decodeEncoded(job.id, job.encoded, job.format)
                          : decode(job.id, job.file, job.scale);
    {
      std::lock_guard lock(mutex_);
      if (job.id >= cancelledBefore_ && !stop_) {
        waitingBytes_ += bytesOf(r.surface);
        finished_.push_back(std::move(r));
        r.surface = nullptr;
      }
      decoding_ = 0;
    }
    if (r.surface) SDL_FreeSurface(r.surface);
    done_.notify_all();
  }
}

}  // namespace engine
