// UINativeAds: one native-ad view on a screen. It listens to the bridge's native broadcasts
// for as long as it lives, asks the ads facade for an ad for its slot, fills its texts and
// pictures, and shows or hides itself.
#pragma once

#include <string>

#include "engine/math.h"
#include "engine/object/component.h"
#include "services/native_ads_model.h"

namespace engine {
class GameObject;
class Image;
class Text;
}  // namespace engine

namespace Veldra::CrossPromotion {

/// The main picture's size inside a max box: wide pictures take the box's width, the others
/// its height, each keeping its aspect.
engine::Vec2 fitNativeImage(engine::Vec2 picture, float maxWidth, float maxHeght);

class UINativeAds : public engine::Component {
 public:
  int idNative = 0;
  /// A wide strip without the main picture.
  bool isBannerShape = false;
  // Handed to the ad SDK as the pressable areas.
  engine::GameObject* registerIconObject = nullptr;
  engine::GameObject* registerMainImgObject = nullptr;
  engine::GameObject* registerCallActionObject = nullptr;
  engine::Text* header = nullptr;
  engine::Text* body = nullptr;
  engine::Text* txtAction = nullptr;
  engine::Image* icon = nullptr;
  engine::Image* mainImg = nullptr;
  engine::Image* adChoiceRawImg = nullptr;
  engine::Image* actionImg = nullptr;
  engine::GameObject* adsIcon = nullptr;
  engine::GameObject* adsChoice = nullptr;
  engine::GameObject* bg = nullptr;
  /// Shown in the view's place when no ad can be had.
  engine::GameObject* objectShowWhenFail = nullptr;
  float maxWidth = 200;
  float maxHeght = 200;
  /// Loads and shows its own slot once it starts, for screens whose controllers never ask
  /// (the menu).
  bool showOnStart = false;

  bool success = false;
  bool showing = false;

  /// Listens to the bridge from creation, so that a controller asking in its own start()
  /// reaches the views of its screen whatever order they start in.
  void awake() override;
  void start() override;

  void LoadNative(int id);
  void ShowNative();
  void Hide();
  void OnNativeDone(const Services::NativeAdsModel& model);
  void OnNativeFail();
};

}  // namespace Veldra::CrossPromotion
