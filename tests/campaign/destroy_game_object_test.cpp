// The show, hide and remove operations panels call by name, and the double-gold label.
#include <gtest/gtest.h>

#include "campaign/destroy_game_object.h"
#include "tests/campaign/battle_fixture.h"

namespace campaign::testing {
namespace {

class ShowAndHide : public BattleFixture {};

TEST_F(ShowAndHide, OperationsByNameShowHideAndRemoveOnTime) {
  GameObject& panel = world.create("Panel");
  auto& ops = panel.addComponent<DestroyGameObject>();
  // sendMessage finds the operation by its name and returns true when it was delivered. The checks
  // at 0.4 s and 0.6 s enclose the delay of 0.5 s.
  EXPECT_TRUE(panel.sendMessage("setActiveFalseTime", 0.5f));
  seconds(0.4f);
  EXPECT_TRUE(panel.activeSelf());
  seconds(0.2f);
  EXPECT_FALSE(panel.activeSelf());
  ops.setActiveTrueTime(0.3f);  // a hidden object still comes back on time
  seconds(0.4f);
  EXPECT_TRUE(panel.activeSelf());
  GameObject& popup = world.create("Popup");
  panel.sendMessage("setActiveFalsePopupOff", popup.handle());
  EXPECT_FALSE(popup.activeSelf());
  // The handle is taken while the panel still exists, because the reference cannot be used after
  // removal, whereas looking up the handle then gives null.
  const engine::ObjectHandle h = panel.handle();
  ops.destroyTime(1);
  seconds(0.9f);
  EXPECT_NE(world.get(h), nullptr);
  seconds(0.2f);
  EXPECT_EQ(world.get(h), nullptr);
}

// The doubled gold is committed at the video's reward; the label's animation only shows it.
TEST_F(ShowAndHide, TheDoubleGoldLabelsAnimationPaysNothingAndFadesTheLabel) {
  GameObject& button = world.create("X2");
  auto& ops = button.addComponent<DestroyGameObject>();
  GameObject& label = world.create("Label");
  auto& text = label.addComponent<engine::Text>();
  text.text = "+ 250";
  text.color = {0.2f, 0.4f, 0.6f, 1};
  const int before = save().profile().coin;
  const size_t lines = store->journal().size();
  EXPECT_FALSE(button.sendMessage("x2Gold", label.handle()));
  EXPECT_EQ(save().profile().coin, before);
  EXPECT_EQ(store->getInt("Coin"), before);
  EXPECT_EQ(store->journal().size(), lines);
  EXPECT_EQ(text.text, "+ 250");
  ops.setColorText(label.handle());
  EXPECT_FLOAT_EQ(text.color.a, 0);
  EXPECT_FLOAT_EQ(text.color.b, 0.6f);
}

}  // namespace
}  // namespace campaign::testing
