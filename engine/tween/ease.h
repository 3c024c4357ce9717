// Easing curves under the names the game's data uses ("easeOutBack", "linear", ...).
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace engine {

enum class Ease : uint8_t {
  Linear,
  InQuad,
  OutQuad,
  InOutQuad,
  InCubic,
  OutCubic,
  InOutCubic,
  InQuart,
  OutQuart,
  InOutQuart,
  InQuint,
  OutQuint,
  InOutQuint,
  InSine,
  OutSine,
  InOutSine,
  InExpo,
  OutExpo,
  InOutExpo,
  InCirc,
  OutCirc,
  InOutCirc,
  InBack,
  OutBack,
  InOutBack,
  InElastic,
  OutElastic,
  InOutElastic,
  InBounce,
  OutBounce,
  InOutBounce,
  Spring,
};

/// The curve at `t`, clamped to 0..1: exactly 0 at 0 and 1 at 1; in between it may leave
/// 0..1 (back, elastic, spring).
float evaluateEase(Ease ease, float t);

/// The curve for a data name; nullopt when the name is not one of ours.
std::optional<Ease> findEase(std::string_view name);
/// Like findEase, but an unknown name logs once per name and gives linear.
Ease easeByName(std::string_view name);
/// The data name of a curve ("easeOutBack").
std::string_view easeName(Ease ease);

}  // namespace engine
