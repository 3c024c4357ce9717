// ScrollSnapRect: the page scroller built over child 0, page arrows and the update.
#include "components/scroll_snap_rect.h"

#include <algorithm>
#include <vector>

#include "engine/log.h"
#include "engine/object/game_object.h"
#include "engine/scene/world.h"
#include "engine/ui/rect_transform.h"

namespace components {

// Turns pages by building a SnapScroller over the children of child 0 and updating it each frame.
// initStart() may run before start() or again later, replacing the scroller; until it has
// succeeded, update() and the arrow methods do nothing.
ScrollSnapRect::ScrollSnapRect() {
  useHooks(engine::kHookUpdate);
  addOperation("initStart", [this](const engine::Value&) { initStart(); });
  addOperation("nextPage", [this](const engine::Value&) { nextPage(); });
  addOperation("previousPage", [this](const engine::Value&) { previousPage(); });
}

void ScrollSnapRect::start() {
  // Whoever set startingPage may already have called initStart.
  if (!scroller_) initStart();
}

void ScrollSnapRect::initStart() {
  engine::GameObject* content = gameObject().child(0);
  auto* self = gameObject().getComponent<engine::RectTransform>();
  auto* panel = content ? content->getComponent<engine::RectTransform>() : nullptr;
  if (!self || !panel) {
    engine::logError("UI", "page list '" + gameObject().name() + "': no rect or no page holder");
    return;
  }
  std::vector<engine::GameObject*> pages(content->children());
  const int last = static_cast<int>(pages.size()) - 1;
  // With three pages, 7 becomes 2. With none, last is -1 and max() lifts the upper bound to 0,
  // since std::clamp needs it no lower than the lower one. The corrected value is written back to
  // startingPage.
  if (startingPage < 0 || startingPage > last) {
    engine::logInfo("UI", "page list: no page " + std::to_string(startingPage) + " of " +
                              std::to_string(pages.size()) + "; showing the nearest");
    startingPage = std::clamp(startingPage, 0, std::max(0, last));
  }
  engine::SnapTuning tuning;
  tuning.maxStepsPerRelease = 1;
  // Pages are not scaled: coefficient 0.
  scroller_ = std::make_unique<engine::SnapScroller>(engine::ScrollAxis::Horizontal, *panel, pages,
                                                     *self, 0.f, 0.f, startingPage, tuning);
  // Set before start(), so a change reported during it is passed on. onPageChanged is looked up at
  // each call and may be assigned after set-up.
  scroller_->onCurrentChanged = [this](int page) {
    if (onPageChanged) onPageChanged(page, pageCount());
  };
  scroller_->start();
}

void ScrollSnapRect::update() {
  // Unscaled time keeps pages moving while game time is slowed or paused.
  if (scroller_) scroller_->update(world().clock().unscaledDeltaTime());
}

void ScrollSnapRect::nextPage() {
  if (scroller_) scroller_->scrollBy(1);
}

void ScrollSnapRect::previousPage() {
  if (scroller_) scroller_->scrollBy(-1);
}

}  // namespace components
