// The loading screen's routine: a short pause, then the menu loads with a progress bar.
#pragma once

#include <string>

#include "engine/object/component.h"
#include "engine/object/handle.h"

namespace core {

class LoadingController : public engine::Component {
 public:
  /// The screen's root; its child 0 of child 3 is the progress image.
  engine::ObjectHandle root;
  /// The screen built after the pause.
  std::string nextScreen = "Menu";

  void start() override;

 private:
  engine::Routine load();
};

}  // namespace core
