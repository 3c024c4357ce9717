// The battle's pooled effects and covers: floating damage, head-shot and coin labels, the
// fly-to pieces and bursts, the input blocker and the screen-change cover.
#pragma once

#include "screens/campaign/campaign_layout.h"

namespace core {
class PrefapsList;
}

namespace screens::campaign {

/// Labels that follow field points, on the canvas under the HUD.
void buildFigures(engine::GameObject& canvas, EffectParts& parts);
/// Fly-to pieces and the layer their bursts are made in, over the panels.
void buildFlyTo(engine::GameObject& canvas, EffectParts& parts);
/// The input blocker and the cover, over everything.
void buildCovers(engine::GameObject& canvas, EffectParts& parts);
/// The coin and diamond burst templates ("CoinEffect", "DiamondEffect") and the pools.
void registerRewardEffects(core::PrefapsList& prefabs, const EffectParts& parts);

}  // namespace screens::campaign
