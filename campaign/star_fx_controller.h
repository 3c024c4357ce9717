// StarFxController: the victory panel's stars, revealed one after another.
#pragma once

#include <vector>

#include "engine/object/component.h"
#include "engine/object/handle.h"

namespace campaign {

class StarFxController : public engine::Component {
 public:
  StarFxController();

  std::vector<engine::ObjectHandle> stars;  // three star objects, left to right
  int ea = 0;                               // how many to reveal
  float delay = 0.4f;                       // seconds between two stars

  void onEnable() override;
  void update() override;

  int shown() const { return shown_; }

 private:
  float left_ = 0;
  int shown_ = 0;
};

}  // namespace campaign
