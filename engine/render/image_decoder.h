// PNG decoding on a worker thread, so a screen's images load while frames keep coming.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

struct SDL_Surface;

namespace engine {

class ImageDecoder {
 public:
  struct Result {
    uint64_t job = 0;
    SDL_Surface* surface = nullptr;  // owned by whoever takes the result; null on failure
    std::string error;
  };

  ImageDecoder() = default;
  /// Stops the worker after the file it is on; undelivered surfaces are freed.
  ~ImageDecoder();
  ImageDecoder(const ImageDecoder&) = delete;
  ImageDecoder& operator=(const ImageDecoder&) = delete;

  /// Queues `file`; returns the job's number (never 0). The worker starts on first use.
  uint64_t submit(std::filesystem::path file, float scale = 1);
  /// Queues an encoded picture held in memory (a download), decoded at full size as `format`
  /// ("PNG", "JPG"): the caller has read its header and sized it up first.
  uint64_t submitEncoded(std::vector<std::uint8_t> bytes, const char* format);
  /// The oldest finished result, if any; never waits.
  std::optional<Result> takeFinished();
  /// Waits for one job and returns its result; other finished results stay to be taken.
  Result wait(uint64_t job);
  /// Drops queued jobs and frees finished surfaces; the file being decoded is freed when done.
  void cancelAll();

  /// Decodes `file` here and now, as the worker would: 32-bit pixels with alpha, shrunk by
  /// `scale` (0 < scale <= 1) when the window shows images smaller than they were painted.
  static Result decode(uint64_t job, const std::filesystem::path& file, float scale = 1);
  /// Decodes an encoded picture from memory as `format`, as the worker would.
  static Result decodeEncoded(uint64_t job, const std::vector<std::uint8_t>& bytes,
                              const char* format);

 private:
  void run();

  struct Job {
    uint64_t id;
    std::filesystem::path file;
    float scale = 1;
    std::vector<std::uint8_t> encoded;  // set instead of `file` for a picture in memory
    const char* format = nullptr;
  };
  uint64_t queue(Job job);
  std::mutex mutex_;
  std::condition_variable wake_;  // the worker: a job or the stop flag
  std::condition_variable done_;  // waiters: a result
  std::deque<Job> queue_;
  std::vector<Result> finished_;
  uint64_t nextJob_ = 1;
  /// Decoded bytes waiting to be taken, beyond which the worker pauses (unless someone waits):
  /// a screen's images then never sit decoded all at once, and the heap stays small.
  static constexpr size_t kLookaheadBytes = 8u << 20;
  size_t waitingBytes_ = 0;
  int waiters_ = 0;
  uint64_t decoding_ = 0;         // the job the worker is on
  uint64_t cancelledBefore_ = 0;  // results of jobs numbered below this are dropped
  bool stop_ = false;
  std::thread worker_;
};

}  // namespace engine
