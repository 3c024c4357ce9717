// What the configuration hands to cross-promotion; the cross-promotion service implements it.
#pragma once

#include <string>

namespace Veldra::Services {

class CrossPromotionTarget {
 public:
  virtual ~CrossPromotionTarget() = default;
  /// The promoted game's addresses and placement switches, in the configuration's order.
  virtual void SetUrl(const std::string& iconUrl, const std::string& bannerUrl,
                      const std::string& videoUrl, const std::string& videoUrlEndGame,
                      const std::string& androidApp, const std::string& iosApp, int startShowVideo,
                      int endgameShowVideo, int menuShowIcon, int endgameShowIcon,
                      int settingShowBanner, int endgameShowBanner, int enableCrossPromotion,
                      const std::string& quickLink) = 0;
};

}  // namespace Veldra::Services
