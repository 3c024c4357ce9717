// Fly-to rewards: a burst shows where the reward was won, then its particles fly as pieces to a
// counter or a label. Points are canvas points (reference pixels, y down), as uiPoint() gives
// them.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/math.h"
#include "engine/object/component.h"
#include "engine/object/handle.h"
#include "engine/object/single_instance.h"

namespace ui {

/// On the screen's UI object; its pieces fly to the Counters' gold and diamond counters or to
/// any other label.
class RewardEffects : public engine::Component, public engine::SingleInstance<RewardEffects> {
 public:
  /// How long a burst shows before its pieces fly.
  static constexpr float kBurstSeconds = 1.48f;

  /// Where the screen's bursts are made (the top canvas); this object when null.
  engine::ObjectHandle effectLayer;

  void awake() override { claimInstance(); }

  /// Routine: after `f` s a burst shows at `pos`, 1.48 s later its particles fly as pieces to
  /// `targetTo`, sharing `i` among them. Without `targetOncomplete` each piece adds its share
  /// to the reward label under `t` (0/0/0) and hides; with it, `oncomplete` is called on that
  /// object with the piece as argument. `effect` names the burst template in PrefapsList.
  /// Pieces flying to the gold or diamond counter credit nothing: `i` is committed before, the
  /// counter holds it back from the start and each landing piece shows its share; what cannot
  /// fly shows at once.
  engine::Routine setCoinEffect(engine::ObjectHandle t, engine::Vec3 pos,
                                engine::ObjectHandle targetTo, int i, float f,
                                std::string oncomplete, engine::ObjectHandle targetOncomplete,
                                std::string effect, engine::ObjectHandle effectPool);
  /// The same for diamonds (label 0/0/1 under `t`).
  engine::Routine setDiamondEffect(engine::ObjectHandle t, engine::Vec3 pos,
                                   engine::ObjectHandle targetTo, int i, float f,
                                   std::string oncomplete, engine::ObjectHandle targetOncomplete,
                                   std::string effect, engine::ObjectHandle effectPool);
  /// One share per piece: they add up to `value` exactly, `count` entries in all.
  static std::vector<int> caculatorEffectCoun(int count, int value);
  /// The centre of UI object `g` on its canvas, the point form setCoinEffect takes.
  engine::Vec3 uiPoint(engine::ObjectHandle g) const;

 private:
  engine::Routine rewardEffect(bool diamonds, engine::ObjectHandle t, engine::Vec3 pos,
                               engine::ObjectHandle targetTo, int i, float f,
                               std::string oncomplete, engine::ObjectHandle targetOncomplete,
                               std::string effect, engine::ObjectHandle effectPool);
  /// Launches the pieces of a shown burst. `held`: the amount is held back on its counter
  /// already.
  void poolFly(bool diamonds, engine::ObjectHandle t, int coin, const std::string& oncomplete,
               engine::ObjectHandle targetOncomplete, engine::ObjectHandle targetTo,
               engine::Vec3 pos, const std::string& effect, engine::ObjectHandle effectPool,
               bool held);
  engine::GameObject* burstFor(const std::string& effect);

  std::vector<std::pair<std::string, engine::ObjectHandle>> bursts_;
};

}  // namespace ui
