// The battle's panels: victory with its stars, defeat, pause with the sound toggles, the
// notice, the first-appearance shield notices, the gem gift, the tutorial reward and the
// "Ready?" / "Go!" intro.
#pragma once

#include <functional>

#include "screens/campaign/campaign_layout.h"

namespace ui {
class UIController;
}

namespace screens::campaign {

struct PanelActions {
  /// The result panels' double-gold button, with the panel it is on.
  std::function<void(engine::ObjectHandle panel)> doubleGold;
  /// The intro has shown "Go!".
  std::function<void()> ready;
};

PanelParts buildPanels(engine::GameObject& canvas, ui::UIController& ui, PanelActions actions);

}  // namespace screens::campaign
