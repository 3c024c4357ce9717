// ScrollingVerticalUI: built once at start over every child, then driven each frame.
#include "components/scrolling_vertical_ui.h"

#include "engine/log.h"
#include "engine/object/game_object.h"
#include "engine/scene/world.h"

namespace components {

// Drives a vertical snapping list whose scroller is built in start and stepped by update. SetDate
// and the two scroll methods only forward to that scroller, so a call that comes before it exists,
// or after start found no panel or centre, is dropped. The centred element is copied into current_
// after each step, so a snap or scroll shows there from the next update on.
ScrollingVerticalUI::ScrollingVerticalUI() {
  useHooks(engine::kHookUpdate);
  addOperation("SetDate", [this](const engine::Value&) { SetDate(); });
  addOperation("YearsScrollUp", [this](const engine::Value&) { YearsScrollUp(); });
  addOperation("YearsScrollDown", [this](const engine::Value&) { YearsScrollDown(); });
}

void ScrollingVerticalUI::start() {
  engine::RectTransform* panel = yearsScrollingPanel.get();
  engine::RectTransform* center = yearsCenter.get();
  if (!panel || !center) {
    engine::logError("UI", "vertical list '" + gameObject().name() + "': no panel or centre");
    return;
  }
  std::vector<engine::GameObject*> elements(panel->gameObject().children());
  yearsButtons.clear();
  for (engine::GameObject* e : elements) yearsButtons.push_back(e->handle());
  yearsVerticalScroller =
      std::make_unique<engine::SnapScroller>(engine::ScrollAxis::Vertical, *panel, elements,
                                             *center, coefficient, minCoefficient, starElement);
  yearsVerticalScroller->start();
  // Without this, current() would stay at -1 until the first update.
  current_ = yearsVerticalScroller->current();
}

void ScrollingVerticalUI::update() {
  if (!yearsVerticalScroller) return;
  // Unscaled time keeps the list moving while the game clock is stopped.
  yearsVerticalScroller->update(world().clock().unscaledDeltaTime());
  current_ = yearsVerticalScroller->current();
}

void ScrollingVerticalUI::SetDate() {
  if (yearsVerticalScroller) yearsVerticalScroller->snapTo(yearsSet);
}

void ScrollingVerticalUI::YearsScrollUp() {
  if (yearsVerticalScroller) yearsVerticalScroller->scrollBy(1);
}

void ScrollingVerticalUI::YearsScrollDown() {
  if (yearsVerticalScroller) yearsVerticalScroller->scrollBy(-1);
}

}  // namespace components
