// The loading screen's routine: a short pause, then the menu loads with a progress bar.
#pragma once

#include <string>

#include "engine/object/component.h"
#include "engine/object/component_ref.h"
#include "engine/object/handle.h"
#include "engine/ui/image.h"

namespace core {

class LoadingController : public engine::Component {
 public:
  /// The screen's root (set by the builder; the bar no longer looks it up from there).
  engine::ObjectHandle root;
  /// The progress bar's fill image, handed in by the screen's builder; without one the
  /// screen still loads, with no bar.
  engine::ComponentRef<engine::Image> fill;
  /// The screen built after the pause.
  std::string nextScreen = "Menu";

  void start() override;

 private:
  engine::Routine load();
};

}  // namespace core
