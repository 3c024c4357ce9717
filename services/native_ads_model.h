// The content of one loaded native ad, handed from the AdMob adapter to a native-ad view.
#pragma once

#include <string>

namespace Veldra::Services {

/// Any field may be empty. Images are names the renderer can draw (a sprite path, or a
/// downloaded picture's cache name).
struct NativeAdsModel {
  std::string advertiserName;
  std::string socialContext;
  std::string body;
  std::string title;
  std::string sponsored;
  std::string status;
  double star = 0;
  std::string price;
  std::string storeName;
  std::string callToActionButton;
  std::string callToActionText;
  std::string mainImg;
  std::string iconAds;
  std::string adChoice;
};

}  // namespace Veldra::Services
