// The coins of a result card. The reward is committed before they burst: they only run the
// shown figures (the card's "+ N" and the HUD's gold) up to what the purse already holds, so
// a screen change or a quit mid-flight loses nothing.
#pragma once

#include "engine/object/component.h"
#include "engine/object/handle.h"

namespace engine {
class GameObject;
}

namespace ui {

class ResultCoins : public engine::Component {
 public:
  /// Seconds after the burst by which every piece has landed; what is still held then shows.
  static constexpr float kLandBy = 4.f;

  ResultCoins();

  /// `amount`, already in the purse, bursts at UI object `from` after `delay` s and flies to
  /// `label` on `panel`; the HUD holds it back and each landing piece adds its share there
  /// and to the label. With `fromZero` the label starts at "+ 0". False, with the HUD showing
  /// the whole purse, when there is nothing to fly or no effect to fly it with.
  static bool fly(engine::GameObject& panel, engine::ObjectHandle from, engine::ObjectHandle label,
                  int amount, float delay, bool fromZero);

  /// A piece arrived: its share shows on the label and the HUD.
  void land(engine::ObjectHandle piece);
  /// Shows at once whatever has not landed yet.
  void settle();
  /// Gold still held back from the HUD by this card.
  int pending() const { return pending_; }

 private:
  engine::ObjectHandle label_;
  int pending_ = 0;
};

}  // namespace ui
