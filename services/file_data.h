// The remote advertising configuration ("the waterfall file"): intervals, flags, per-country
// network lists and the cross-promotion addresses.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Veldra::Services {

/// One entry of `countries`; every list is network keys joined by "-", first tried first.
struct Country {
  std::string code;  // two-letter code as the geolocation reports it, or "global"
  std::string banner;
  std::string inter;
  std::string reward;
  std::string native;  // carried, not applied: native ads always come from AdMob
};

/// Integers are 32-bit; a flag is on only when it is 1. An absent key reads as 0 or empty.
struct FileData {
  int32_t timeIntersitialNext = 0;    // seconds
  int32_t timeIntersitialReplay = 0;  // seconds
  int32_t firstTime = 0;              // flag
  int32_t enableCrossPromotion = 0;   // flag
  std::string iconUrl, bannerUrl, videoUrl, videoUrlEndGame;
  int32_t menuShowIcon = 0;
  int32_t endgameShowIcon = 0;
  int32_t settingShowBanner = 0;
  int32_t endgameShowBanner = 0;
  int32_t startShowVideo = 0;
  int32_t endgameShowVideo = 0;
  std::string androidApp, iosApp, quickLink;
  int32_t rewardRateGame = 0;  // flag
  /// The bridge's lowest campaign progress for interstitials; 0 (absent): the setting stands.
  int32_t intersitialMinLevel = 0;
  /// Absent when the file has no `countries` key; such a file is never applied.
  std::optional<std::vector<Country>> countries;

  /// The first entry whose code is `code`, or null.
  const Country* find(std::string_view code) const;
};

/// Our configuration is a few KiB; this leaves room for every country and more.
inline constexpr size_t kMaxFileDataBytes = 256 * 1024;

/// The record in `text`. Keys it does not list are ignored. A listed key of the wrong kind
/// (text for a number, a fraction or a number beyond 32 bits, a list that is not one) refuses
/// the whole file: a half-read configuration could unpace the ads. JSON null reads as absent.
/// Nullopt, with `error` saying why, when the text is too long, too deep, not JSON or of the
/// wrong shape.
std::optional<FileData> readFileData(std::string_view text, std::string* error = nullptr);

}  // namespace Veldra::Services
