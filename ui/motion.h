// The accessibility settings: reduced motion and larger text, kept in the store with the
// other settings (0 on, 1 off), and handed to the engine's tweens and labels.
#pragma once

#include <string_view>

namespace engine {
class World;
}

namespace ui {

/// Save keys; the first run stores 1 (off) so the game starts as it was made.
inline constexpr std::string_view kReduceMotionKey = "ReduceMotion";
inline constexpr std::string_view kLargeTextKey = "LargeText";
/// Labels are drawn this much larger with larger text on, where they fit.
inline constexpr float kLargeTextScale = 1.25f;

/// Whether the setting is on: stored 0. Off with no save, no key, or another value (logged
/// once per key).
bool reducedMotion();
bool largeText();

/// Hands both settings to the engine: the world's tweens and the label scale.
void applyAccessibility(engine::World& world);

/// Settings toggles: flip the stored value, apply it, and refresh the settings panel.
void toggleReducedMotion(engine::World& world);
void toggleLargeText(engine::World& world);

}  // namespace ui
