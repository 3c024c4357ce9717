// A panel that the popups (ui/popups.h) open and close: it answers the closing popup's
// "setActiveFalsePopupOff" and, for the pause panel, the opening popup's "pause".
#pragma once

#include "engine/object/component.h"

namespace ui {

class PopupPanel : public engine::Component {
 public:
  /// Seconds after being shown that the panel hides by itself; 0 keeps it.
  float hideAfter = 0;

  PopupPanel();
  void onEnable() override;
  void onDisable() override;
};

}  // namespace ui
