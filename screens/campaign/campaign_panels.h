// The battle's panels: victory with its stars, defeat, pause with the sound toggles, the
// notice, the first-appearance shield notices, the gem gift, the tutorial reward and the
// "Ready?" / "Go!" intro.
#pragma once

#include <functional>

#include "screens/campaign/campaign_layout.h"

namespace ui {
class UIController;
}

namespace screens::battle {

// Pieces for other battle screens' panels too.

/// The pause panel alone: child 1 the music and effects toggles, child 2 the menu and resume
/// buttons.
engine::GameObject& buildPausePanel(engine::GameObject& canvas, ui::UIController& ui);
/// A full-screen dim layer that swallows presses, to hold a card.
engine::GameObject& modal(engine::GameObject& canvas, const char* name, float dim);
/// "Intro": "Ready?", then "Go!", after which `ready` runs.
engine::ObjectHandle buildIntro(engine::GameObject& canvas, std::function<void()> ready);
/// A result card's first children: 0 the gold row at `goldY` with the "+ N" label the coins
/// count up, 1 the double-gold button at `buttonY`, pressed for `panel`.
void resultGold(engine::GameObject& card, float goldY, float buttonY, ui::UIController& ui,
                engine::ObjectHandle panel, const PanelActions& actions);
/// The card's "Buttons" row at `y`: home, another go and, with `next`, the next level; keys land
/// on the way on, back goes home. Gives the way on.
engine::GameObject& resultButtons(engine::GameObject& card, float y, ui::UIController& ui,
                                  bool next);
/// The way on nudges the player `wait` seconds after the panel shows; the card fades in as
/// the panel pops up.
void resultMotion(engine::GameObject& card, engine::GameObject& way, float wait);

PanelParts buildPanels(engine::GameObject& canvas, ui::UIController& ui, PanelActions actions);

}  // namespace screens::battle
