// The battle's heal and shield buttons: what a press does to the archer, and the uses left
// on their badges.
#pragma once

#include "engine/object/component.h"
#include "engine/object/handle.h"
#include "engine/object/single_instance.h"

namespace campaign {

/// On the battle's object; the screen builder sets the handles, which may be null.
class BattleHud : public engine::Component, public engine::SingleInstance<BattleHud> {
 public:
  engine::ObjectHandle healingButton;
  engine::ObjectHandle shieldButton;
  engine::ObjectHandle healingCountText;  // Text: heals left
  engine::ObjectHandle shieldCountText;   // Text: shields left

  BattleHud();
  void awake() override { claimInstance(); }
  /// The badges follow the archer's uses left.
  void update() override;

  /// Raises the archer's shield, once at a time, while it has any left; only in a battle.
  void shield();
  /// Heals the archer to full, only when hurt and with a heal left; only in a battle.
  void healing();

 private:
  void refresh();

  int shownHealing_ = -1;
  int shownShield_ = -1;
};

}  // namespace campaign
