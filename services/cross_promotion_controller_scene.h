// CrossPromotionControllerScene: places the promoted game's icon, banner and video on one
// screen, and relays that screen's native-ad requests to the bridge.
#pragma once

#include <functional>
#include <string>

#include "engine/object/component.h"
#include "engine/object/single_instance.h"

namespace engine {
class GameObject;
}

namespace Veldra::CrossPromotion {

class PromoVideoPlayer;

class CrossPromotionControllerScene : public engine::Component,
                                      public engine::SingleInstance<CrossPromotionControllerScene> {
 public:
  /// Seconds after the screen starts before the placements are decided: the configuration
  /// and the icon have had that long to arrive.
  static constexpr float kInitDelay = 1.5f;
  /// The end-of-battle video waits this long after the result panel opens.
  static constexpr float kEndVideoDelay = 2.5f;

  // Screen objects, set by the screen's builder; any may be missing.
  engine::GameObject* icon = nullptr;    // carries an Image
  engine::GameObject* banner = nullptr;  // carries an Image
  engine::GameObject* video = nullptr;   // carries a PromoVideoPlayer
  engine::GameObject* videoBG = nullptr;

  /// Where a press on the promotion goes; unset, the desktop's browser or store opens it.
  static inline std::function<void(const std::string&)> openLink;

  void awake() override;
  void start() override;

  void init();
  void showIconCrossPromotion();
  void showBannerCrossPromotion();
  /// 0: the start video, with its backdrop; otherwise the end video, kEndVideoDelay later.
  void showVideoCrossPromotion(int i);
  void showVideoCrossPromotionDelay();
  void hideIconCrossPromotion();
  void hideBannerCrossPromotion();
  void hideVideoCrossPromotion();
  void onclickCrossPromotion();
  void loadNative();
  void showNative();
  void hideNative();

 private:
  PromoVideoPlayer* player() const;
  void playVideo(const std::string& url);
};

}  // namespace Veldra::CrossPromotion
