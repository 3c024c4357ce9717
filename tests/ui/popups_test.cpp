// Popups grow in and shrink away to hidden.
#include <gtest/gtest.h>

#include "tests/ui/ui_fixture.h"
#include "ui/popups.h"

namespace uitest {
namespace {

// Checks that popupScale starts a panel at scale 0 and reaches 1 within 0.55 s, and that
// popupScaleOff with target {1, 0} flattens it in y alone, then deactivates it within 0.45 s.
TEST_F(UiScreen, PopupsGrowInAndShrinkAwayToHidden) {
  GameObject& g = screens::uiNode(*canvas, "Popup", {0, 0}, {300, 200});
  g.addComponent<ui::PopupPanel>();
  ui::popupScale(world, g.handle());
  EXPECT_EQ(g.transform().localScale.x, 0);
  seconds(0.55f);
  EXPECT_FLOAT_EQ(g.transform().localScale.x, 1);
  ui::popupScaleOff(world, g.handle(), {1, 0});
  seconds(0.45f);
  EXPECT_FALSE(g.activeSelf()) << "the closing popup hides the panel";
  EXPECT_FLOAT_EQ(g.transform().localScale.x, 1);
  EXPECT_FLOAT_EQ(g.transform().localScale.y, 0);
}

}  // namespace
}  // namespace uitest
