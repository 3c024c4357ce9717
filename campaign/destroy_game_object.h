// DestroyGameObject: hide, show and remove operations that panels' buttons and effects'
// animation events call by name.
#pragma once

#include "engine/object/component.h"
#include "engine/object/handle.h"

namespace campaign {

class DestroyGameObject : public engine::Component {
 public:
  DestroyGameObject();

  void destroy();
  void destroyTime(float f);
  void setActiveTrue();
  void setActiveFalse();
  void setActiveTrueTime(float f);
  void setActiveFalseTime(float f);
  void setActiveFalsePopupOff(engine::ObjectHandle g);
  /// Makes the label fully transparent, keeping its colour.
  void setColorText(engine::ObjectHandle t);

 private:
  engine::Routine setActiveAfter(float f, bool b);
};

}  // namespace campaign
