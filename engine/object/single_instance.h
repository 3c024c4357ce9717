// The "static instance; a second copy removes itself" rule of the game's controllers.
#pragma once

#include "engine/object/component.h"
#include "engine/object/game_object.h"

namespace engine {

/// Mix into a component T: call claimInstance() from awake(); the slot clears when the
/// owner is destroyed. A second live copy destroys its own object and returns false.
template <class T>
class SingleInstance {
 public:
  static inline T* instance = nullptr;

 protected:
  bool claimInstance() {
    T* self = static_cast<T*>(this);
    if (instance && instance != self) {
      self->gameObject().destroy();
      return false;
    }
    instance = self;
    owns_ = true;
    return true;
  }
  ~SingleInstance() {
    if (owns_) instance = nullptr;
  }

 private:
  bool owns_ = false;
};

}  // namespace engine
