// The level map's page list.
#include "ui/level_pages.h"

#include <algorithm>
#include <string>

#include "engine/object/game_object.h"
#include "engine/scene/world.h"
#include "engine/ui/text.h"

namespace ui {

// Shows one child of the page holder at a time and keeps the counter and arrows in step with it.
// The operations, start() and the page turns all end in showPage(), which alone changes current_
// and redraws everything that depends on it.
LevelPages::LevelPages() {
  addOperation("initStart", [this](const engine::Value&) { initStart(); });
  addOperation("nextPage", [this](const engine::Value&) { nextPage(); });
  addOperation("previousPage", [this](const engine::Value&) { previousPage(); });
}

int LevelPages::pageCount() const {
  const engine::GameObject* pages = gameObject().child(0);
  return pages ? static_cast<int>(pages->childCount()) : 0;
}

void LevelPages::initStart() {
  showPage(startingPage);
}

void LevelPages::showPage(int page) {
  const int count = pageCount();
  // With no pages the upper bound below would be -1, and std::clamp requires low <= high.
  if (count == 0) return;
  // Turning past an end stays put: with 20 pages, page 20 becomes 19 and page -1 becomes 0.
  current_ = std::clamp(page, 0, count - 1);
  engine::GameObject* pages = gameObject().child(0);
  for (int i = 0; i < count; ++i) pages->child(static_cast<size_t>(i))->setActive(i == current_);
  engine::World& w = world();
  if (engine::GameObject* o = w.get(indicator))
    if (auto* t = o->getComponent<engine::Text>())
      t->text = std::to_string(current_ + 1) + " / " + std::to_string(count);
  if (engine::GameObject* o = w.get(previousButton)) o->setActive(current_ > 0);
  if (engine::GameObject* o = w.get(nextButton)) o->setActive(current_ < count - 1);
}

}  // namespace ui
