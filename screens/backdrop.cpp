// Hill strips for the menu screens' backdrop.
#include "screens/backdrop.h"

#include "engine/object/world.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"

namespace screens {

// Creates each strip as a child image with a fixed height that stretches to the parent's width.
void addHills(engine::GameObject& parent) {
  struct Strip {
    const char* name;
    const char* sprite;
    float height;
  };
  for (const Strip& s : {Strip{"HillsFar", "Sprites\\Background\\HillsFar", 430},
                         Strip{"HillsNear", "Sprites\\Background\\HillsNear", 300}}) {
    engine::GameObject& strip = parent.world().create(s.name, &parent);
    auto& rt = strip.addComponent<engine::RectTransform>();
    // UI y runs downward, so y = 1 pins the strip's bottom edge to the parent's; with x anchors 0
    // and 1, a zero width delta means full width.
    rt.anchorMin = {0, 1};
    rt.anchorMax = {1, 1};
    rt.pivot = {0.5f, 1};
    rt.sizeDelta = {0, s.height};
    strip.addComponent<engine::Image>().sprite = s.sprite;
  }
}

}  // namespace screens
