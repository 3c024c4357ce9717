// Marks a UI element whose children show and take presses only inside its rectangle.
#pragma once

#include "engine/object/component.h"

namespace engine {

/// Children whose rectangles lie fully outside this element's are neither drawn nor pressed,
/// and the parts of straddling ones outside it are cropped and take no presses.
class UiClip : public Component {};

}  // namespace engine
