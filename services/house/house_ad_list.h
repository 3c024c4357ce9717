// The house network's ad list: which creative each format shows, for how long, and where a
// press on it leads. Read from a reply of the house server, so nothing in it is trusted.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace Veldra::House {

/// Longer lists are refused unread.
inline constexpr size_t kMaxHouseAdListBytes = 64 * 1024;

struct HouseInterstitial {
  std::string image;  // address of the creative; empty: the house has no interstitial
  double closeAfter = 5;
  std::string link;
};

struct HouseRewarded {
  std::string image;
  double duration = 10;
  std::string link;
};

struct HouseBanner {
  std::string image;
  std::string link;
};

/// Texts as a native view shows them; images as addresses.
struct HouseNative {
  std::string title;
  std::string body;
  std::string callToActionText;
  std::string advertiserName;
  std::string socialContext;
  std::string sponsored;
  std::string storeName;
  std::string price;
  double star = 0;
  std::string icon;
  std::string mainImg;
  std::string adChoice;
  std::string callToActionButton;
  std::string link;
};

struct HouseAdList {
  HouseInterstitial interstitial;
  HouseRewarded rewarded;
  HouseBanner banner;
  HouseNative native;
};

/// Bounds the list's numbers are held to: a countdown the player can sit through, a video
/// that ends.
inline constexpr double kMaxCloseAfter = 30;
inline constexpr double kMinRewardedDuration = 1;
inline constexpr double kMaxRewardedDuration = 60;
inline constexpr size_t kMaxHouseText = 200;

/// The list in `text`, "{base}" in every address replaced by `base`. Nullopt with `error`
/// set when it is not a JSON object within bounds. Inside it, a value of the wrong kind, an
/// address that is not http or https, or an overlong text is dropped (that format then has
/// no creative); numbers out of range are clamped.
std::optional<HouseAdList> readHouseAdList(std::string_view text, std::string_view base,
                                           std::string* error = nullptr);

/// Whether `url` is an http or https address with a host: the only kind a creative or a
/// press may lead to.
bool isWebAddress(std::string_view url);

}  // namespace Veldra::House
