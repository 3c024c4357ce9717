// A UI picture: a sprite (or a plain colour), with a horizontal fill amount.
#pragma once

#include <string>

#include "engine/math.h"
#include "engine/object/component.h"

namespace engine {

class Image : public Component {
 public:
  /// Resource path such as "Sprites\UI\PanelGray"; empty draws a plain rectangle of `color`.
  std::string sprite;
  Color color{};
  /// 0..1: the part shown, from the left edge.
  float fillAmount = 1;
};

}  // namespace engine
