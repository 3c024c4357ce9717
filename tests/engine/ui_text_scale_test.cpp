// Tests of the larger-text scale: labels grow where they fit, hold back where they would
// overflow, and never shrink below their authored size.
#include <gtest/gtest.h>

#include <string>

#include "engine/ui/text.h"
#include "engine/ui/ui_draw.h"
#include "tests/engine/recording_renderer.h"
#include "tests/engine/ui_fixture.h"

namespace {

using enginetest::DrawCall;

class TextScaleTest : public ::testing::Test {
 protected:
  void TearDown() override { engine::setTextScale(1); }
};

TEST_F(TextScaleTest, DrawnSizeGrowsWhereItFits) {
  struct Case {
    const char* name;
    std::string text;
    float fontSize;
    engine::Vec2 box;
    bool wrap;
    float scale;
    float expected;
  };
  const Case cases[] = {
      {"off", "PLAY", 40, {400, 100}, false, 1, 40},
      {"roomy", "PLAY", 40, {400, 100}, false, 1.25f, 50},
      // 10 capitals at 0.78 of the size each: 390 fits 50, 360 holds it at 46.2.
      {"narrow", "ABCDEFGHIJ", 40, {360, 100}, false, 1.25f, 360 / 7.8f},
      // Lower case and spaces are narrower: 0.78 + 4 x 0.62 + 0.32 + 3 x 0.62 = 5.44 sizes.
      {"mixed case", "Hello you", 40, {5.44f * 50, 100}, false, 1.25f, 50},
      {"already too wide", "ABCDEFGHIJ", 40, {100, 100}, false, 1.25f, 40},
      {"wrapped text ignores the width", "ABCDEFGHIJ", 40, {100, 200}, true, 1.25f, 50},
      // Two lines of 1.17 line height in 100: 42.7.
      {"two lines in a short box", "AB\nCD", 40, {400, 100}, false, 1.25f, 100 / 2.34f},
      {"accents count once", "\xc3\x89T\xc3\x89", 40, {3 * 0.78f * 50, 100}, false, 1.25f, 50},
      {"clamped scale", "PLAY", 40, {4000, 1000}, false, 9, 80},
  };
  for (const Case& c : cases) {
    engine::setTextScale(c.scale);
    engine::Text t;
    t.text = c.text;
    t.fontSize = c.fontSize;
    t.wrap = c.wrap;
    EXPECT_NEAR(engine::drawnFontSize(t, c.box), c.expected, 0.01f) << c.name;
  }
}

TEST_F(TextScaleTest, LabelsReachTheRendererLarger) {
  enginetest::UiFixture ui;
  auto& label = ui.node("Label", {0, 0, 600, 120}).addComponent<engine::Text>();
  label.text = "SETTINGS";
  label.fontSize = 40;
  auto drawnSize = [&] {
    enginetest::RecordingRenderer rec({1920, 1080});
    engine::drawUi(ui.world, rec);
    const DrawCall* call = rec.find(DrawCall::Kind::Text, "SETTINGS");
    return call ? call->style.pixelSize : 0.f;
  };
  EXPECT_FLOAT_EQ(drawnSize(), 40);
  engine::setTextScale(1.25f);
  EXPECT_FLOAT_EQ(drawnSize(), 50);
}

}  // namespace
