// What the house network has on offer, fetched once for every network it stands behind: the
// ad list, and each creative downloaded and decoded once into a picture the UI can draw.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/net/http_client.h"
#include "engine/render/picture_header.h"
#include "services/house/house_ad_list.h"

namespace Veldra::House {

/// Why a load failed; the code an SDK's loadFailed carries.
enum class HouseError {
  Offline = 1,      // the services are off: no request is made
  ListFailed = 2,   // the ad list did not arrive or could not be read
  NoCreative = 3,   // the list has nothing for this format
  ImageFailed = 4,  // a creative did not arrive
  ImageBroken = 5,  // a creative arrived but is not a picture we can show
};

/// The largest creative we take, read from its header before it is decoded; anything bigger is
/// refused, not scaled: a full-screen slot is 1920x1080.
inline constexpr engine::PictureLimits kCreativeLimits{4096, 16'000'000};

class HouseCatalog {
 public:
  /// The list, or null when it could not be had.
  using ListDone = std::function<void(const HouseAdList*)>;
  /// The picture's name for engine::Image::sprite, or the reason there is none.
  using ImageDone = std::function<void(const std::string* name, HouseError why)>;

  HouseCatalog() = default;
  ~HouseCatalog();
  HouseCatalog(const HouseCatalog&) = delete;
  HouseCatalog& operator=(const HouseCatalog&) = delete;

  /// Starts fetching the list unless it is here or on its way. Without the services online
  /// nothing is asked.
  void fetchList();
  /// `done` runs once with the list: at once when it is here, else when the fetch ends (a
  /// failed fetch is asked again by the next caller).
  void whenList(ListDone done);
  /// `done` runs once with the picture at `url`, downloading and decoding it on first use.
  void whenImage(const std::string& url, ImageDone done);

  /// Moves the decoding of arrived pictures on: one at a time on a worker thread (a
  /// full-screen creative takes a few ms), its texture made here once it is done, so a frame
  /// pays for at most one upload however many downloads ended together. Call once a frame.
  void step();
  /// Pictures downloaded and not yet decoded (the one on the worker included).
  size_t waitingToDecode() const { return arrived_.size() + (decoding_ ? 1 : 0); }

  /// Pictures and the list are forgotten, requests in flight dropped (tests, a new server).
  void reset();

  /// The name a picture from `url` is drawn by.
  static std::string imageName(const std::string& url);

 private:
  void listArrived(engine::HttpResponse&& reply);
  void imageArrived(const std::string& url, engine::HttpResponse&& reply);
  struct Decoding;
  void decoded(Decoding& d);
  void stopDecoding();

  std::string listUrl_;  // the address the list below came from
  std::optional<HouseAdList> list_;
  engine::HttpRequestId listRequest_ = 0;
  std::vector<ListDone> listWaiters_;

  struct Picture {
    engine::HttpRequestId request = 0;
    std::vector<ImageDone> waiters;
  };
  std::unordered_map<std::string, Picture> downloads_;     // by address, while on the way
  std::unordered_map<std::string, std::string> pictures_;  // address -> name, decoded
  struct Arrived {
    std::string url;
    std::vector<std::uint8_t> body;
    const char* format = nullptr;  // the loader its header names
  };
  std::deque<Arrived> arrived_;  // downloaded, waiting for the worker
  std::unique_ptr<Decoding> decoding_;
};

/// The one catalog of the game.
HouseCatalog& houseCatalog();

}  // namespace Veldra::House
