// The blood splash's show-and-hide.
#include "campaign/blood_delay.h"

#include "engine/object/game_object.h"
#include "engine/skeleton/skeleton.h"

namespace campaign {

// Plays the skeleton's first clip once, without looping, and hides the object after kShownFor
// seconds even when there is no clip to play.
void BloodDelay::onEnable() {
  if (auto* s = gameObject().getComponent<engine::Skeleton>())
    if (const auto* rig = s->rig(); rig && !rig->clips.empty())
      s->animation().setAnimation(0, rig->clips.front().name, false);
  invoke("hide", kShownFor, [this] { gameObject().setActive(false); });
}

}  // namespace campaign
