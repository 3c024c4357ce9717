// Changes screens at set game times (--goto), so a timed run can measure screen changes.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/object/component.h"

namespace app {

class ScreenTour : public engine::Component {
 public:
  /// (screen, game time) in time order.
  explicit ScreenTour(std::vector<std::pair<std::string, double>> stops);
  void update() override;

 private:
  std::vector<std::pair<std::string, double>> stops_;
  size_t next_ = 0;
};

/// A kept object that runs the tour; nothing when `stops` is empty.
void startScreenTour(engine::World& world, std::vector<std::pair<std::string, double>> stops);

}  // namespace app
