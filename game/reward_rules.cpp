/*
 * Adds a result's gold to the profile and counts the watched video in the same change.
 */
#include "game/reward_rules.h"

#include "core/ledger.h"
#include "game/mission_events.h"

namespace game {

bool doubleGold(core::Profile& p, int gold) {
  // With no gold to add, the video is not counted either.
  if (gold <= 0) return false;
  core::earn(p, core::Currency::Gold, gold);
  missions::count(p, missions::Event::RewardedVideo);
  return true;
}

}  // namespace game
