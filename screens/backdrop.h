// The sky-and-hills picture that the menu screens share behind their UI.
#pragma once

namespace engine {
class GameObject;
}

namespace screens {

/// Far and near hill strips along the bottom of `parent` (a full-screen UI element).
void addHills(engine::GameObject& parent);

}  // namespace screens
