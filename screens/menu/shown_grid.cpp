// Grid placement of the shown children; a short last row is centred.
#include "screens/menu/shown_grid.h"

#include <algorithm>
#include <vector>

#include "engine/object/game_object.h"
#include "engine/ui/rect_transform.h"

namespace screens {

// Recomputes positions from scratch on each late update, so hiding or showing a child closes or
// opens its place without any call here.
void ShownGrid::lateUpdate() {
  std::vector<engine::RectTransform*> shown;
  for (engine::GameObject* c : gameObject().children())
    if (auto* rt = c->getComponent<engine::RectTransform>(); rt && c->activeSelf())
      shown.push_back(rt);
  if (shown.empty() || columns < 1) return;
  const int n = static_cast<int>(shown.size());
  const int rows = (n + columns - 1) / columns;
  for (int i = 0; i < n; ++i) {
    const int row = i / columns;
    const int inRow = std::min(columns, n - row * columns);
    // With 5 shown in 2 columns, the last row holds one, at x 0; with cell.x 400, full rows sit at
    // -200 and 200.
    const float x = (static_cast<float>(i % columns) - static_cast<float>(inRow - 1) / 2) * cell.x;
    const float y = (static_cast<float>(row) - static_cast<float>(rows - 1) / 2) * cell.y;
    shown[static_cast<size_t>(i)]->anchoredPosition = {x, y};
  }
}

}  // namespace screens
