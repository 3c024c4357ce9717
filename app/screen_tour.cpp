// The screen tour's clock check.
#include "app/screen_tour.h"

#include "engine/object/world.h"

namespace app {

ScreenTour::ScreenTour(std::vector<std::pair<std::string, double>> stops)
    : stops_(std::move(stops)) {
  useHooks(engine::kHookUpdate);
}

void ScreenTour::update() {
  // A loop, because several stops can fall due in one frame; next_ moves on with each load, so
  // none repeats. The 1e-9 absorbs rounding in the times.
  while (next_ < stops_.size() && world().clock().time() + 1e-9 >= stops_[next_].second)
    world().screens().load(stops_[next_++].first);
}

void startScreenTour(engine::World& world, std::vector<std::pair<std::string, double>> stops) {
  if (stops.empty()) return;
  engine::GameObject& tour = world.create("ScreenTour");
  // The tour must outlive the very screen changes it makes.
  tour.keepAcrossScreens();
  tour.addComponent<ScreenTour>(std::move(stops));
}

}  // namespace app
