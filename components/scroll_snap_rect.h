// ScrollSnapRect: a list of pages that turns one page per swipe or arrow press.
#pragma once

#include <functional>
#include <memory>

#include "engine/object/component.h"
#include "engine/ui/snap_scroller.h"

namespace components {

/// Lives on the page list: its child 0 holds the pages, side by side, and the page sitting on
/// the list's own centre is the current one. The list's rectangle is the viewport.
class ScrollSnapRect : public engine::Component {
 public:
  ScrollSnapRect();

  /// Page shown when the list is set up; past the last page it shows the last.
  int startingPage = 0;
  /// Told (page, pages) whenever another page comes to the centre, for a page indicator.
  std::function<void(int, int)> onPageChanged;

  void start() override;
  void update() override;

  /// Set-up again over child 0's pages, jumping to startingPage; also an operation.
  void initStart();
  /// Eases one page on or back (clamped); also operations, for arrow buttons.
  void nextPage();
  void previousPage();
  /// The page on the centre; -1 before set-up or with no pages.
  int currentPage() const { return scroller_ ? scroller_->current() : -1; }
  int pageCount() const { return scroller_ ? scroller_->count() : 0; }

 private:
  std::unique_ptr<engine::SnapScroller> scroller_;
};

}  // namespace components
