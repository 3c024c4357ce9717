// The accessibility settings on real screens: a battle with reduced motion holds its camera
// and backdrop still, and larger text draws the menu's labels larger.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/object/game_object.h"
#include "engine/render/renderer.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_draw.h"
#include "tests/engine/recording_renderer.h"
#include "tests/screens/screen_fixture.h"
#include "ui/motion.h"

namespace {

using engine::GameObject;
using engine::Vec3;

// Lets a test compare a named group of objects before and after, and puts the text scale back when
// it ends.
class AccessibilityScreens : public screentest::ScreenFixture {
 protected:
  // The text scale is set on the engine, not on this world, so a raised one would carry over into
  // later tests of the same process.
  void TearDown() override {
    ScreenFixture::TearDown();
    engine::setTextScale(1);
  }
  // Walks the object tree with its own stack and reads local positions. An unchanged tree is
  // visited in the same order, so two results can be compared element by element.
  std::vector<Vec3> positionsOf(const std::string& name) {
    std::vector<Vec3> out;
    std::vector<GameObject*> open = world.roots();
    while (!open.empty()) {
      GameObject* o = open.back();
      open.pop_back();
      if (o->name() == name) out.push_back(o->transform().localPosition);
      open.insert(open.end(), o->children().begin(), o->children().end());
    }
    return out;
  }
};

TEST_F(AccessibilityScreens, ABattleWithReducedMotionKeepsCameraAndBackdropStill) {
  for (bool reduced : {false, true}) {
    world.clear();
    store = engine::SettingsStore::openInMemory();
    // The world takes a bare pointer, so it must be handed the new store before the screen opens
    // and reads settings.
    world.setSettings(store.get());
    pastTutorials();
    // A stored 0 is the switched-on state: the reduced pass writes 0 and expects stillness.
    store->setInt("ReduceMotion", reduced ? 0 : 1);
    open("Campaign");
    runUntil("Campaign", 120);
    frame();
    GameObject* camera = world.find("Camera");
    ASSERT_NE(camera, nullptr);
    const Vec3 rest = camera->transform().localPosition;
    const std::vector<Vec3> clouds = positionsOf("Cloud");
    // Two empty lists are equal, so without a cloud the reduced pass would prove nothing.
    ASSERT_FALSE(clouds.empty());
    // A hit that shakes the view, as a blast would.
    world.tweens().shakePosition(camera->handle(), {1, 1}, 1.f,
                                 {.ease = engine::Ease::InOutBounce});
    // Noted frame by frame, as a shake may end back at rest.
    bool cameraMoved = false;
    for (int i = 0; i < 240; ++i) {
      frame();
      if (camera->transform().localPosition != rest) cameraMoved = true;
    }
    EXPECT_EQ(cameraMoved, !reduced) << "reduced " << reduced;
    EXPECT_EQ(positionsOf("Cloud") != clouds, !reduced) << "reduced " << reduced;
  }
}

TEST_F(AccessibilityScreens, LargerTextDrawsTheMenuLabelsLarger) {
  pastTutorials();
  std::map<std::string, float> sizes[2];
  for (int large : {0, 1}) {
    if (large) {
      // Here too 0 means on. The menu stays open, so the new size must reach labels already built.
      store->setInt("LargeText", 0);
      ui::applyAccessibility(world);
    }
    if (!large) {
      open("Menu");
      runUntil("Menu");
      seconds(1);
    }
    enginetest::RecordingRenderer rec({1920, 1080});
    engine::drawUi(world, rec);
    for (const auto& call : rec.calls)
      if (call.kind == enginetest::DrawCall::Kind::Text)
        sizes[large][call.name] = call.style.pixelSize;
  }
  ASSERT_FALSE(sizes[0].empty());
  int larger = 0;
  for (const auto& [text, size] : sizes[0]) {
    // A label missing from the second drawing reads as 0 here and fails the next check.
    const float now = sizes[1][text];
    EXPECT_GE(now, size) << text << " never shrinks";
    EXPECT_LE(now, size * ui::kLargeTextScale + 0.01f) << text;
    if (now > size * 1.2f) ++larger;
  }
  // Most labels have room for the whole step; a few long ones in tight boxes hold back.
  EXPECT_GT(larger * 2, static_cast<int>(sizes[0].size())) << larger << " of " << sizes[0].size();
}

}  // namespace
