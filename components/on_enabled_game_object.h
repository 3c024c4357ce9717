// onEnabledGameObject: fires onStart whenever its object is enabled; plays clips on request.
#pragma once

#include <string_view>

#include "components/tween_editor.h"
#include "components/tween_event.h"

namespace components {

class onEnabledGameObject : public TweenEditor {
 public:
  onEnabledGameObject();

  TweenEvent onStart;

  void onEnable() override { TweenPlay(); }
  /// Fires onStart.
  void TweenPlay() override;

  /// Plays clip `nameAnimation` once on track 0 of the skeleton on this object, if it has one
  /// with a rig. One skeleton component serves the UI and the world, so both do the same.
  /// Also operations of the same names, taking the clip's name.
  void setAnim(std::string_view nameAnimation);
  void setAnimation(std::string_view nameAnimation);
};

}  // namespace components
