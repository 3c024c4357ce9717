// The coins of a battle's or a hunt's result card.
#pragma once

namespace engine {
class GameObject;
}

namespace ui {

/// A result card's coins of `amount`, already committed: they burst out of the first child of
/// `spot` (the screen's coin spot) after `delay` seconds and fly to the card's "+ N" label (see
/// ResultCoins); the label (from "+ 0" with `fromZero`) and the HUD's gold rise as they land.
/// False when nothing flies; the figures then show the whole amount at once.
bool cardCoins(engine::GameObject* panel, engine::GameObject* spot, int amount, float delay,
               bool fromZero);

}  // namespace ui
