// Loading screen: waits 0.5 s, builds the next screen in the background and fills the bar.
#include "core/loading_controller.h"

#include <algorithm>

#include "engine/object/world.h"
#include "engine/ui/image.h"

namespace core {

void LoadingController::start() {
  startRoutine(load());
}

engine::Routine LoadingController::load() {
  co_await engine::WaitSeconds{0.5f};
  engine::Screens& screens = world().screens();
  if (!screens.load(nextScreen)) co_return;
  // The bar reads full at 0.9, where the background build reports it is ready.
  while (screens.loading()) {
    if (engine::Image* bar = fill.get())
      bar->fillAmount = std::clamp(screens.progress() / 0.9f, 0.f, 1.f);
    co_await engine::NextFrame{};
  }
}

}  // namespace core
