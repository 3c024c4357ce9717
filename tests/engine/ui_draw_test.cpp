// Tests of the UI draw walk: canvas-group fades, canvas order, aspect fitting, text styling.
#include "engine/ui/ui_draw.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "engine/render/sprite_file.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_clip.h"
#include "engine/ui/ui_layout.h"
#include "tests/engine/recording_renderer.h"
#include "tests/engine/temp_assets.h"
#include "tests/engine/ui_fixture.h"

namespace {

using engine::CanvasGroup;
using engine::Color;
using engine::Rect;
using enginetest::DrawCall;

class UiDraw : public enginetest::UiFixture, public ::testing::Test {
 protected:
  // Each call starts with a fresh recorder, so rec.calls holds this draw alone. Anything set on
  // rec beforehand, such as spriteSizes, is lost, which is why tests needing sprite sizes call
  // drawUi directly.
  void draw(engine::Vec2 output = {1920, 1080}) {
    rec = enginetest::RecordingRenderer(output);
    engine::drawUi(world, rec);
  }
  enginetest::RecordingRenderer rec;
};

struct FadeCase {
  const char* name;
  std::vector<float> groupAlphas;  // one nested group per entry, outermost first
  float expected;                  // alpha reaching the renderer for a colour of alpha 0.8
};

class UiGroupFade : public UiDraw, public ::testing::WithParamInterface<FadeCase> {};

// Builds a chain of groups and hangs a fill, a sprite and an outlined text under the innermost
// one. Their colours all have alpha 0.8, so one expected value serves for the three of them.
TEST_P(UiGroupFade, AlphaReachesTheDrawnColour) {
  engine::GameObject* parent = &canvas;
  for (float a : GetParam().groupAlphas) {
    parent = &node("Group", {0, 0, 1920, 1080}, parent);
    parent->addComponent<CanvasGroup>().alpha = a;
  }
  engine::GameObject& panel = node("Panel", {10, 10, 100, 100}, parent);
  panel.addComponent<engine::Image>().color = {1, 0.5f, 0, 0.8f};
  // The icon and label are children of the panel, whose image has alpha 0.8 too. They are expected
  // at the same alpha as the panel, not 0.8 x 0.8 = 0.64: an image's own colour does not fade its
  // children, while a group's alpha does.
  auto& sprite = node("Icon", {10, 10, 50, 50}, &panel).addComponent<engine::Image>();
  sprite.sprite = "Sprites/Icon";
  sprite.color = {1, 1, 1, 0.8f};
  auto& label = node("Label", {0, 0, 100, 40}, &panel).addComponent<engine::Text>();
  label.text = "Hi";
  label.color = {1, 1, 1, 0.8f};
  label.outlineWidth = 2;
  label.outlineColor = {0, 0, 0, 0.8f};
  draw();

  float want = GetParam().expected;
  // A zero product must skip the draw calls altogether, not send them with alpha 0.
  if (want <= 0) {
    EXPECT_TRUE(rec.calls.empty()) << "a fully faded subtree still drew";
    return;
  }
  // Panel, icon and label make one call each. The outline travels in the text's style and adds no
  // call of its own, and the panel comes first because a parent is drawn before its children.
  ASSERT_EQ(rec.calls.size(), 3u);
  EXPECT_NEAR(rec.calls[0].color.a, want, 1e-5);
  EXPECT_FLOAT_EQ(rec.calls[0].color.g, 0.5f) << "only alpha fades";
  EXPECT_NEAR(rec.find(DrawCall::Kind::Sprite, "Sprites/Icon")->color.a, want, 1e-5);
  const DrawCall* text = rec.find(DrawCall::Kind::Text, "Hi");
  ASSERT_NE(text, nullptr);
  EXPECT_NEAR(text->style.color.a, want, 1e-5);
  EXPECT_NEAR(text->style.outlineColor.a, want, 1e-5);
}

// The result is 0.8 times the product of the group alphas: nestedHalves gives 0.8 x 0.5 x 0.5 =
// 0.2. A group's alpha is limited to 1 before multiplying, so 2 and 0.5 give 0.4 and not 0.8. In
// hidden, one zero in the chain is enough to hide the subtree.
INSTANTIATE_TEST_SUITE_P(UiGroups, UiGroupFade,
                         ::testing::Values(FadeCase{"none", {}, 0.8f},
                                           FadeCase{"half", {0.5f}, 0.4f},
                                           FadeCase{"nestedHalves", {0.5f, 0.5f}, 0.2f},
                                           FadeCase{"clampedAboveOne", {2.f, 0.5f}, 0.4f},
                                           FadeCase{"hidden", {1.f, 0.f}, 0.f}),
                         [](const auto& info) { return std::string(info.param.name); });

// The group sits on an object that is not inside a canvas but holds one, so the walk must gather
// fades from above the canvas as well. The fixture's own canvas is empty here, hence the single
// call.
TEST_F(UiDraw, GroupAboveTheCanvasFadesIt) {
  engine::World& w = world;
  engine::GameObject& screen = w.create("Screen");
  screen.addComponent<CanvasGroup>().alpha = 0.25f;
  engine::GameObject& c = w.create("Hud", &screen);
  c.addComponent<engine::Canvas>();
  node("Bar", {0, 0, 10, 10}, &c).addComponent<engine::Image>().color = {1, 1, 1, 1};
  draw();
  ASSERT_EQ(rec.calls.size(), 1u);
  EXPECT_FLOAT_EQ(rec.calls[0].color.a, 0.25f);
}

// Popup and Toast tie at 5 and keep the order they were created in, while Hud moves ahead of Popup
// because of its lower order. Base comes first though its text is added last, because its canvas
// was made before the others.
TEST_F(UiDraw, CanvasesInSortOrderThenTreeOrder) {
  auto canvasWith = [&](const char* name, int order) {
    engine::GameObject& c = world.create(name);
    c.addComponent<engine::Canvas>().sortOrder = order;
    auto& t = node(name, {0, 0, 10, 10}, &c).addComponent<engine::Text>();
    t.text = name;
  };
  canvasWith("Popup", 5);
  canvasWith("Hud", 0);
  canvasWith("Toast", 5);
  node("Base", {0, 0, 10, 10}).addComponent<engine::Text>().text = "Base";
  draw();
  EXPECT_EQ(rec.names(DrawCall::Kind::Text),
            (std::vector<std::string>{"Base", "Hud", "Popup", "Toast"}));
}

// The clip must be set before the view's children and lifted before the next sibling. After lies
// far outside the view, so a clip left on would hide it.
TEST_F(UiDraw, AClippedListCropsItsChildrenAndNothingAfterIt) {
  engine::GameObject& view = node("View", {100, 100, 200, 100});
  view.addComponent<engine::UiClip>();
  // Straddles the right edge: drawn, cropped by the renderer.
  node("Card", {150, 20, 100, 50}, &view).addComponent<engine::Image>().color = {1, 1, 1, 1};
  node("After", {600, 600, 10, 10}).addComponent<engine::Image>().color = {1, 1, 1, 1};
  // An output of half the canvas size makes the scale 0.5, so the view (100, 100, 200, 100) must
  // be handed over as (50, 50, 100, 50).
  draw({960, 540});
  std::vector<std::pair<DrawCall::Kind, std::string>> seen;
  for (const DrawCall& c : rec.calls) seen.emplace_back(c.kind, c.name);
  using K = DrawCall::Kind;
  EXPECT_EQ(seen, (std::vector<std::pair<K, std::string>>{
                      {K::Clip, "rect"}, {K::Fill, ""}, {K::Clip, "none"}, {K::Fill, ""}}));
  ASSERT_GE(rec.calls.size(), 1u);
  EXPECT_EQ(rec.calls[0].rect, (Rect{50, 50, 100, 50})) << "the view, in output pixels";
}

// Covers both kinds of image, a plain fill and a named sprite. The size is checked before anything
// reaches the renderer, so not even an empty rectangle is recorded.
TEST_F(UiDraw, AnImageSizedToNothingDrawsNothing) {
  node("Empty", {10, 10, 0, 0}).addComponent<engine::Image>().color = {1, 1, 1, 1};
  node("Slot", {10, 10, 0, 0}).addComponent<engine::Image>().sprite = "Sprites\\Gem\\None";
  draw();
  EXPECT_TRUE(rec.calls.empty());
}

// Three ways to hide text: an inactive object takes its children with it, a disabled component
// hides itself, and a disabled canvas hides what is under it.
TEST_F(UiDraw, HiddenAndDisabledPartsAreSkipped) {
  engine::GameObject& off = node("Off", {0, 0, 10, 10});
  off.addComponent<engine::Text>().text = "Off";
  node("Child", {0, 0, 10, 10}, &off).addComponent<engine::Text>().text = "Child";
  off.setActive(false);
  auto& disabled = node("Disabled", {0, 0, 10, 10}).addComponent<engine::Text>();
  disabled.text = "Disabled";
  disabled.setEnabled(false);
  engine::GameObject& other = world.create("OtherCanvas");
  other.addComponent<engine::Canvas>().setEnabled(false);
  node("Under", {0, 0, 10, 10}, &other).addComponent<engine::Text>().text = "Under";
  node("On", {0, 0, 10, 10}).addComponent<engine::Text>().text = "On";
  draw();
  EXPECT_EQ(rec.names(DrawCall::Kind::Text), (std::vector<std::string>{"On"}));
}

struct AspectCase {
  const char* name;
  engine::Vec2 pivot;
  Rect expected;
};

class UiPreserveAspect : public UiDraw, public ::testing::WithParamInterface<AspectCase> {};

// A 400x100 picture fits a 200x200 box at half size, 200x50, which leaves 150 units of height. The
// pivot shares these out: 0.5 puts 75 above the picture, so y = 100 + 75 = 175, while 0 puts none
// there and 1 puts all 150.
TEST_P(UiPreserveAspect, WideSpriteInASquare) {
  engine::GameObject& o = node("Logo", {100, 100, 200, 200});
  auto* rt = o.getComponent<engine::RectTransform>();
  // Keep the rectangle where it is while moving the pivot that places the picture.
  rt->pivot = GetParam().pivot;
  rt->anchoredPosition = {100 + 200 * rt->pivot.x, 100 + 200 * rt->pivot.y};
  auto& img = o.addComponent<engine::Image>();
  img.sprite = "Sprites/Logo";
  img.preserveAspect = true;
  // The picture's size comes from the renderer, so it is set on the recorder that drawUi is about
  // to use.
  rec.spriteSizes["Sprites/Logo"] = {400, 100};
  rec.calls.clear();
  engine::drawUi(world, rec);
  ASSERT_EQ(rec.calls.size(), 1u);
  EXPECT_EQ(rec.calls[0].rect, GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(UiPivots, UiPreserveAspect,
                         ::testing::Values(AspectCase{"centre", {0.5f, 0.5f}, {100, 175, 200, 50}},
                                           AspectCase{"top", {0.5f, 0}, {100, 100, 200, 50}},
                                           AspectCase{"bottom", {0.5f, 1}, {100, 250, 200, 50}}),
                         [](const auto& info) { return std::string(info.param.name); });

// The same picture and box as in the aspect cases, but without the flag the full square is used
// and the picture's proportions are ignored.
TEST_F(UiDraw, WithoutPreserveAspectTheSpriteStretches) {
  auto& img = node("Logo", {100, 100, 200, 200}).addComponent<engine::Image>();
  img.sprite = "Sprites/Logo";
  rec.spriteSizes["Sprites/Logo"] = {400, 100};
  rec.calls.clear();
  engine::drawUi(world, rec);
  ASSERT_EQ(rec.calls.size(), 1u);
  EXPECT_EQ(rec.calls[0].rect, (Rect{100, 100, 200, 200}));
}

// At half output size the rectangle, font size and outline width are halved, 40 to 20 and 4 to 2.
// Line spacing stays 1.5, since it is a factor and not a length.
TEST_F(UiDraw, TextStyleScalesWithTheCanvas) {
  auto& t = node("Label", {100, 50, 400, 100}).addComponent<engine::Text>();
  t.text = "Score";
  t.fontSize = 40;
  t.outlineWidth = 4;
  t.lineSpacing = 1.5f;
  t.alignment = engine::TextAlign::Right;
  draw({960, 540});
  ASSERT_EQ(rec.calls.size(), 1u);
  const DrawCall& c = rec.calls[0];
  EXPECT_EQ(c.rect, (Rect{50, 25, 200, 50}));
  EXPECT_FLOAT_EQ(c.style.pixelSize, 20);
  EXPECT_FLOAT_EQ(c.style.outlineWidth, 2);
  EXPECT_FLOAT_EQ(c.style.lineSpacing, 1.5f);
  EXPECT_EQ(c.style.align, engine::TextAlign::Right);
}

// The fill shortens the drawn rectangle, 400 x 0.25 = 100, and keeps its left edge and height.
TEST_F(UiDraw, PlainImageFillsFromTheLeft) {
  auto& img = node("Bar", {0, 0, 400, 20}).addComponent<engine::Image>();
  img.fillAmount = 0.25f;
  draw();
  ASSERT_EQ(rec.calls.size(), 1u);
  EXPECT_EQ(rec.calls[0].rect, (Rect{0, 0, 100, 20}));
}

// The native size is read from sprite files, not asked of the renderer, so these tests write real
// files and never draw.
class UiNativeSize : public UiDraw {
 protected:
  enginetest::TempAssets assets;
};

TEST_F(UiNativeSize, TakesThePixelSizeOfTheFile) {
  ASSERT_TRUE(assets.addSprite("Sprites/UI/Badge", 120, 48, 0xffffff));
  engine::GameObject& o = node("Badge", {0, 0, 10, 10});
  auto* rt = o.getComponent<engine::RectTransform>();
  rt->anchorMax = {1, 1};  // stretched: the native size must collapse it
  auto& img = o.addComponent<engine::Image>();
  // The file was added under a name with forward slashes, so both separators must lead to the same
  // file.
  img.sprite = "Sprites\\UI\\Badge";
  ASSERT_TRUE(img.setNativeSize());
  EXPECT_EQ(rt->sizeDelta, (engine::Vec2{120, 48}));
  EXPECT_EQ(rt->anchorMax, rt->anchorMin);
  // The output equals the canvas size, so the scale is 1 and the rectangle can be compared
  // directly with the file's pixels.
  auto r = engine::uiRect(o, {1920, 1080});
  ASSERT_TRUE(r);
  EXPECT_EQ((engine::Vec2{r->w, r->h}), (engine::Vec2{120, 48}));
}

TEST_F(UiNativeSize, MissingSpriteOrRectLeavesItAlone) {
  // The stream is a temporary that closes at the end of this statement, so the text is on disk
  // before the size is read. This covers a file that exists but cannot be read as an image, and
  // the next name covers a file that does not exist.
  std::ofstream(assets.dir() / "NotAPng.png") << "plain text, long enough to be a header";
  EXPECT_FALSE(engine::spriteFileSize("NotAPng"));
  EXPECT_FALSE(engine::spriteFileSize("Sprites/Absent"));
  engine::GameObject& o = node("Badge", {0, 0, 10, 10});
  auto& img = o.addComponent<engine::Image>();
  img.sprite = "Sprites/Absent";
  EXPECT_FALSE(img.setNativeSize());
  // A failed call must leave the old size in place, not set it to zero.
  EXPECT_EQ(o.getComponent<engine::RectTransform>()->sizeDelta, (engine::Vec2{10, 10}));
  // Created straight from the world and not through node(), so it has no RectTransform. Its sprite
  // file does exist, which leaves the absent rectangle as the reason for the failure.
  auto& bare = world.create("Bare", &canvas).addComponent<engine::Image>();
  ASSERT_TRUE(assets.addSprite("Sprites/Here", 4, 4, 0));
  bare.sprite = "Sprites/Here";
  EXPECT_FALSE(bare.setNativeSize());
}

}  // namespace
