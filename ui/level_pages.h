// LevelPages: the level map's page list, one page shown at a time and turned by its arrows.
// It offers the paging list's `startingPage` and `initStart` so the menu can open any page.
#pragma once

#include "engine/object/component.h"
#include "engine/object/handle.h"

namespace ui {

/// Child 0 of this object holds the pages in order; exactly one of them is shown.
class LevelPages : public engine::Component {
 public:
  LevelPages();

  /// The page initStart() opens, from 0; clamped to the pages there are.
  int startingPage = 0;
  /// Optional: a Text that reads "3 / 20", and the arrows, hidden at either end.
  engine::ObjectHandle indicator;
  engine::ObjectHandle previousButton;
  engine::ObjectHandle nextButton;

  void start() override { initStart(); }

  /// Jumps to startingPage.
  void initStart();
  void nextPage() { showPage(current_ + 1); }
  void previousPage() { showPage(current_ - 1); }
  int currentPage() const { return current_; }
  int pageCount() const;

 private:
  void showPage(int page);

  int current_ = 0;
};

}  // namespace ui
