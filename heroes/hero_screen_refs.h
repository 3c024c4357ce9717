// HeroScreenRefs: the objects of the menu's hero screens that HeroController fills, handed to
// it by the screen builder.
#pragma once

#include <array>
#include <vector>

#include "engine/object/handle.h"

namespace heroes {

/// One card of the hero list. The card is named by its hero id and its Image is the
/// background; texts are Text objects and icons Image objects.
struct HeroCardRefs {
  engine::ObjectHandle card;
  engine::ObjectHandle nameLabel, levelLabel;
  engine::ObjectHandle selectArea, chosenMarker;  // the marker sits inside the select area
  engine::ObjectHandle skillRow;
  std::array<engine::ObjectHandle, 3> skillIcons;
  engine::ObjectHandle priceBox, goldPrice, goldLabel, diamondPrice, diamondLabel;
  engine::ObjectHandle lock;        // shown over a hero not yet owned
  engine::ObjectHandle infoButton;  // shown on owned heroes
};

/// Handles go stale with their screen, so a controller that outlives it simply finds nothing.
struct HeroScreenRefs {
  // The hero list.
  engine::ObjectHandle heroPanel;
  std::vector<HeroCardRefs> cards;  // in roster order

  // The information panel.
  engine::ObjectHandle infoPanel;
  engine::ObjectHandle portraits;  // its children: one portrait per hero, named by hero id
  engine::ObjectHandle nameLabel, levelLabel;
  std::array<engine::ObjectHandle, 3> skillIcons;
  engine::ObjectHandle statsView, gemView;  // the panel shows one of the two
  engine::ObjectHandle damageLabel, damageGain, bloodLabel, bloodGain;
  engine::ObjectHandle levelPrice, levelCoin, levelReady;  // the coin shows beside a price only
  engine::ObjectHandle tierPrice, tierCoin, tierReady;
  /// The upgrade buttons: pressable only while the level or tier can still be raised (the tier
  /// also needs its level); an unaffordable price leaves them pressable and the press pays nothing.
  engine::ObjectHandle levelButton, tierButton;
  std::vector<engine::ObjectHandle> upgradeEffects;  // each shown for a second per upgrade

  // The gem view.
  std::array<engine::ObjectHandle, 9> gemSlots;
  std::array<engine::ObjectHandle, 3> skillBadges, badgeIcons, badgeTexts;

  // The gem picker, a second panel over the information panel.
  engine::ObjectHandle gemPicker;
  std::array<engine::ObjectHandle, 24> bagCells;  // cell c is on page c / 12
  std::array<engine::ObjectHandle, 24> bagCounts;
  std::array<engine::ObjectHandle, 9> pickerSlots;
};

}  // namespace heroes
