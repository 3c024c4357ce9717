// Row placement of the shown children.
#include "screens/menu/centered_row.h"

#include "engine/object/game_object.h"
#include "engine/ui/rect_transform.h"

namespace screens {

// Works in two passes: the first sums the widths of the active children, the second sets their x
// from the left edge and leaves y alone. Widths 100 and 200 with spacing 12 start at -156 and
// centre at -106 and 56.
void CenteredRow::lateUpdate() {
  float width = 0;
  int shown = 0;
  for (engine::GameObject* c : gameObject().children())
    if (auto* rt = c->getComponent<engine::RectTransform>(); rt && c->activeSelf()) {
      width += rt->sizeDelta.x;
      ++shown;
    }
  if (shown == 0) return;
  float x = -(width + spacing * static_cast<float>(shown - 1)) / 2;
  for (engine::GameObject* c : gameObject().children())
    if (auto* rt = c->getComponent<engine::RectTransform>(); rt && c->activeSelf()) {
      rt->anchoredPosition.x = x + rt->sizeDelta.x / 2;
      x += rt->sizeDelta.x + spacing;
    }
}

}  // namespace screens
