// The notice line and the input blocker.
#include <gtest/gtest.h>

#include "tests/ui/ui_fixture.h"

namespace uitest {
namespace {

TEST_F(UiScreen, EveryNoticeHidesAfterItsTime) {
  notices->setNoticationText("Not enough gold", 2);
  EXPECT_TRUE(shown(notices->noticationTextPanel));
  EXPECT_EQ(text(notices->noticationText), "Not enough gold");
  seconds(1.9f);
  EXPECT_TRUE(shown(notices->noticationTextPanel));
  seconds(0.2f);
  EXPECT_FALSE(shown(notices->noticationTextPanel));

  notices->setNoticationText("Saved", 1);
  // A newer notice without a time is not hidden by the old one's, and goes after its own.
  notices->setNoticationText("You do not have enough gold to buy !!!");
  seconds(ui::Notices::kNoticeSeconds - 0.1f);
  EXPECT_TRUE(shown(notices->noticationTextPanel));
  EXPECT_EQ(text(notices->noticationText), "You do not have enough gold to buy !!!");
  seconds(0.2f);
  EXPECT_FALSE(shown(notices->noticationTextPanel)) << "no notice stays for good";
}

TEST_F(UiScreen, InputBlockerSwallowsPressesForItsTime) {
  notices->startRoutine(notices->setDontTouchPanel(0.7f));
  EXPECT_TRUE(shown(notices->dontTouchPanel));
  seconds(0.6f);
  EXPECT_TRUE(shown(notices->dontTouchPanel));
  seconds(0.2f);
  EXPECT_FALSE(shown(notices->dontTouchPanel));

  notices->dontTouchPanel = {};
  EXPECT_EQ(notices->startRoutine(notices->setDontTouchPanel(5)), 0u)
      << "ends at once without a panel";
}

}  // namespace
}  // namespace uitest
