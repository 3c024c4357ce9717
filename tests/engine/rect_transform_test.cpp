// Tests of UI layout: anchored rectangles inside their parent and the canvas fit to a window.
#include "engine/ui/rect_transform.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/ui/canvas.h"

namespace {

using engine::Rect;
using engine::RectTransform;
using engine::Vec2;

// Compares the four fields one by one, so a failure names the exact field that is off. The slack
// of a thousandth absorbs float rounding from the fractions and halvings in the layout.
void expectRect(const Rect& got, const Rect& want) {
  EXPECT_NEAR(got.x, want.x, 1e-3);
  EXPECT_NEAR(got.y, want.y, 1e-3);
  EXPECT_NEAR(got.w, want.w, 1e-3);
  EXPECT_NEAR(got.h, want.h, 1e-3);
}

constexpr Rect kScreen{0, 0, 1920, 1080};
// Starts away from the origin, so a layout that forgets to add its parent's x and y fails here
// even though it would pass in kScreen.
constexpr Rect kPanel{100, 50, 800, 600};

struct AnchorCase {
  // Becomes the suffix of the test's name, so it must be unique in its list and hold just letters,
  // digits or underscores, as GoogleTest demands.
  const char* name;
  Vec2 anchorMin, anchorMax, pivot, position, size;
  Rect parent;
  Rect expected;
};

class RectAnchors : public ::testing::TestWithParam<AnchorCase> {};

// Sets all five inputs, so no row leans on the defaults of RectTransform.
TEST_P(RectAnchors, ResolveInsideTheParent) {
  const AnchorCase& c = GetParam();
  RectTransform rt;
  rt.anchorMin = c.anchorMin;
  rt.anchorMax = c.anchorMax;
  rt.pivot = c.pivot;
  rt.anchoredPosition = c.position;
  rt.sizeDelta = c.size;
  expectRect(rt.resolve(c.parent), c.expected);
}

// y grows downwards. In bottomRight the anchor is the corner (1920, 1080), the position moves it
// to (1900, 1070), and the pivot (1, 1) puts the far corner there, so x = 1900 - 200 = 1700 and y
// = 1070 - 80 = 990. With anchors apart, the size is added to the span between them: stretchAcross
// is 1920 - 40 = 1880 wide and starts at 960 - 940 = 20.
INSTANTIATE_TEST_SUITE_P(
    RectLayouts, RectAnchors,
    ::testing::Values(
        AnchorCase{
            "topLeft", {0, 0}, {0, 0}, {0, 0}, {15, 25}, {50, 60}, kPanel, {115, 75, 50, 60}},
        AnchorCase{"bottomRight",
                   {1, 1},
                   {1, 1},
                   {1, 1},
                   {-20, -10},
                   {200, 80},
                   kScreen,
                   {1700, 990, 200, 80}},
        AnchorCase{"centreWithCornerPivot",
                   {0.5f, 0.5f},
                   {0.5f, 0.5f},
                   {0, 1},
                   {0, 0},
                   {100, 40},
                   kScreen,
                   {960, 500, 100, 40}},
        AnchorCase{"stretchAcross",
                   {0, 0.5f},
                   {1, 0.5f},
                   {0.5f, 0.5f},
                   {0, 0},
                   {-40, 100},
                   kScreen,
                   {20, 490, 1880, 100}},
        AnchorCase{"stretchDownLeftHalf",
                   {0, 0},
                   {0.5f, 1},
                   {0.5f, 0.5f},
                   {0, 0},
                   {0, 0},
                   kPanel,
                   {100, 50, 400, 600}}),
    [](const auto& info) { return std::string(info.param.name); });

// The offset moves the rectangle's middle, not its corner: x = 960 - 450 = 510 and y = 540 + 250 -
// 22 = 768. The same object is set twice, so the second call must replace all that the first one
// left.
TEST(RectTransform, CentredPlacesBySizeAroundTheParentsMiddle) {
  RectTransform rt;
  rt.setCentered({0, 250}, {900, 44});
  expectRect(rt.resolve(kScreen), {510, 768, 900, 44});
  rt.setCentered({-10, 20}, {100, 50});
  expectRect(rt.resolve(kPanel), {440, 345, 100, 50});
}

// The margins run left, top, right, bottom. Unequal ones tell the sides apart: the width is 1920 -
// 10 - 30 = 1880 and the height 1080 - 20 - 40 = 1020. Without arguments the parent is filled
// exactly.
TEST(RectTransform, StretchKeepsTheMarginsOnEverySide) {
  RectTransform rt;
  rt.setStretch();
  expectRect(rt.resolve(kPanel), kPanel);
  rt.setStretch(10, 20, 30, 40);
  expectRect(rt.resolve(kScreen), {10, 20, 1880, 1020});
  rt.setStretch(6, 6, 6, 6);
  expectRect(rt.resolve(kPanel), {106, 56, 788, 588});
}

struct WindowCase {
  const char* name;
  Vec2 output;
  float scale;
};

class CanvasFit : public ::testing::TestWithParam<WindowCase> {};

// The scale is the smaller of the two window-to-reference ratios. For 1024 x 768 these are about
// 0.533 and 0.711, so 0.533 wins and the canvas grows to 1920 x 1440 to cover the rest of the
// height.
TEST_P(CanvasFit, WholeReferenceFitsAndTheCanvasFillsTheWindow) {
  const WindowCase& c = GetParam();
  auto fit = engine::CanvasScale::fit(c.output);
  EXPECT_NEAR(fit.scale, c.scale, 1e-5);

  Vec2 ref = fit.toPixels(engine::kReferenceResolution);
  EXPECT_LE(ref.x, c.output.x + 1e-2);
  EXPECT_LE(ref.y, c.output.y + 1e-2);
  // Without this check a scale that is too small would still pass the two limits above.
  EXPECT_TRUE(std::abs(ref.x - c.output.x) < 1e-2 || std::abs(ref.y - c.output.y) < 1e-2)
      << "it touches the window on one axis";

  // The canvas itself has no bars: it covers the window on both axes, and so is never smaller than
  // the reference on either one.
  Vec2 filled = fit.toPixels(fit.size);
  EXPECT_NEAR(filled.x, c.output.x, 1e-2);
  EXPECT_NEAR(filled.y, c.output.y, 1e-2);
  EXPECT_GE(fit.size.x, engine::kReferenceResolution.x - 1e-2);
  EXPECT_GE(fit.size.y, engine::kReferenceResolution.y - 1e-2);

  Vec2 back = fit.toCanvas(fit.toPixels({321, 654}));
  EXPECT_NEAR(back.x, 321, 1e-2);
  EXPECT_NEAR(back.y, 654, 1e-2);
}

INSTANTIATE_TEST_SUITE_P(CanvasWindows, CanvasFit,
                         ::testing::Values(WindowCase{"reference", {1920, 1080}, 1},
                                           WindowCase{"hd", {1280, 720}, 2 / 3.f},
                                           WindowCase{"uhd", {3840, 2160}, 2},
                                           WindowCase{"ultrawide", {2560, 1080}, 1},
                                           WindowCase{"fourByThree", {1024, 768}, 1024 / 1920.f},
                                           WindowCase{"portrait", {1080, 1920}, 0.5625f},
                                           WindowCase{"small", {800, 600}, 800 / 1920.f}),
                         [](const auto& info) { return std::string(info.param.name); });

// The plain ratio would be 0 here, and dividing the window by it gives no usable canvas size, so
// an empty window is a case of its own.
TEST(CanvasScale, EmptyWindowKeepsTheReferenceScale) {
  auto fit = engine::CanvasScale::fit({0, 0});
  EXPECT_EQ(fit.scale, 1.f);
  EXPECT_EQ(fit.size, engine::kReferenceResolution);
}

}  // namespace
