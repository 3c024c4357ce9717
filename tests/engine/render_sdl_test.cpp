// Smoke tests of the SDL backend on a software renderer: pixels read back after drawing.
#include "engine/render/sdl_renderer.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/log.h"
#include "engine/object/world.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/world_pass.h"
#include "tests/engine/temp_assets.h"

namespace {

using engine::Vec2;

// Written as 0xRRGGBB without alpha, the form readBack() leaves its pixels in, so they compare
// directly with what at() returns.
constexpr Uint32 kRed = 0xff0000, kGreen = 0x00ff00, kBlue = 0x0000ff;
constexpr Uint32 kWhite = 0xffffff, kBlack = 0x000000;

/// A 400x300 surface with SDL's software renderer and the engine's renderer on top.
class RenderSdl : public ::testing::Test {
 protected:
  // Each step needs the one before it. A failure leaves renderer null instead of asserting,
  // because a gtest ASSERT cannot be used in a constructor; SetUp() turns the null into a failure.
  RenderSdl() {
    engine::setVerbose(false);
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, 400, 300, 32, SDL_PIXELFORMAT_ARGB8888);
    sdl_ = surface_ ? SDL_CreateSoftwareRenderer(surface_) : nullptr;
    if (sdl_) renderer = std::make_unique<engine::SdlRenderer>(sdl_);
  }
  ~RenderSdl() override {
    // Torn down from the top: the engine's renderer uses sdl_, and sdl_ draws into surface_.
    // Members are destroyed after this body, so without the reset the engine's renderer would
    // outlive the SDL objects under it.
    renderer.reset();
    if (sdl_) SDL_DestroyRenderer(sdl_);
    if (surface_) SDL_FreeSurface(surface_);
  }
  // A fatal failure here makes gtest skip the test body, so the tests may use renderer without
  // checking it.
  void SetUp() override { ASSERT_TRUE(renderer) << SDL_GetError(); }

  /// The frame so far, one 0xRRGGBB per pixel.
  std::vector<Uint32> readBack() {
    std::vector<Uint32> px(400 * 300);
    // The null rectangle means the whole target; 400 * 4 is the length of a row in bytes, at four
    // bytes a pixel.
    EXPECT_EQ(SDL_RenderReadPixels(sdl_, nullptr, SDL_PIXELFORMAT_ARGB8888, px.data(), 400 * 4), 0);
    // Drops the alpha byte, which the 0xRRGGBB constants do not have.
    for (auto& p : px) p &= 0xffffff;
    return px;
  }
  // Rows lie one after another, so (130, 150) is element 150 * 400 + 130 = 60130. The caller keeps
  // x below 400 and y below 300.
  static Uint32 at(const std::vector<Uint32>& px, int x, int y) { return px[y * 400 + x]; }

  enginetest::TempAssets assets;
  std::unique_ptr<engine::SdlRenderer> renderer;

 private:
  // Owned by the fixture and freed in its destructor, after renderer is gone.
  SDL_Surface* surface_ = nullptr;
  SDL_Renderer* sdl_ = nullptr;
};

/// A 1.6 x 0.4 bar, red on the left and green on the right, 100 pixels per unit.
class RenderSdlWorld : public RenderSdl {
 protected:
  // The base SetUp() comes first, for its check that there is a renderer at all.
  void SetUp() override {
    RenderSdl::SetUp();
    ASSERT_TRUE(assets.addSprite("Sprites/Test/Bar", 64, 16, kRed, kGreen));
    auto& cam = world.create("Camera").addComponent<engine::Camera>();
    // Three units of height over 300 pixels give the 100 pixels per unit that the probe points
    // below are worked out from, with the world origin at pixel (200, 150).
    cam.halfHeight = 1.5f;
    cam.referenceAspect = 0;
    bar = &world.create("Bar").addComponent<engine::SpriteRenderer>();
    // Backslashes on purpose: the asset was added with forward slashes, and both spellings must
    // find it.
    bar->sprite = "Sprites\\Test\\Bar";
    bar->size = {1.6f, 0.4f};
  }
  // Clears to blue before drawing, so a pixel that still reads kBlue was not touched by the world
  // pass.
  std::vector<Uint32> draw() {
    renderer->begin(engine::Color::rgb(kBlue));
    engine::drawWorld(world, *renderer);
    return readBack();
  }
  engine::World world;
  // Points at a component that lives in world; the fixture does not free it.
  engine::SpriteRenderer* bar = nullptr;
};

// The bar covers x 120 to 280 and y 130 to 170. The first two probes lie 10 pixels inside its
// ends, the third 30 pixels above it and the last 20 pixels left of it.
TEST_F(RenderSdlWorld, UnturnedBarLiesAcrossTheCentre) {
  auto px = draw();
  EXPECT_EQ(at(px, 130, 150), kRed);
  EXPECT_EQ(at(px, 270, 150), kGreen);
  EXPECT_EQ(at(px, 200, 100), kBlue);
  EXPECT_EQ(at(px, 100, 150), kBlue);
}

TEST_F(RenderSdlWorld, QuarterTurnStandsItUp) {
  // Turned about its centre, the bar covers x 180 to 220 and y 70 to 230.
  bar->gameObject().transform().localRotation = 90;
  auto px = draw();
  // Counter-clockwise: the left (red) end goes down, the right (green) end goes up.
  EXPECT_EQ(at(px, 200, 210), kRed);
  EXPECT_EQ(at(px, 200, 90), kGreen);
  // These two points are red and green when the bar is not turned, so blue here shows that the
  // rotation reached the drawing.
  EXPECT_EQ(at(px, 130, 150), kBlue) << "the unturned bar was drawn";
  EXPECT_EQ(at(px, 270, 150), kBlue);
}

TEST_F(RenderSdlWorld, MirroredAndStretched) {
  bar->flipX = true;
  // The height becomes 0.4 * 3 = 1.2 units, so the bar covers y 90 to 210: row 100 is now inside
  // it and row 80 is still outside. The width stays the same, so the end probes keep their places.
  bar->gameObject().transform().localScale = {1, 3, 1};
  auto px = draw();
  EXPECT_EQ(at(px, 130, 150), kGreen);
  EXPECT_EQ(at(px, 270, 150), kRed);
  EXPECT_EQ(at(px, 130, 100), kGreen) << "three times as tall: 120 pixels";
  EXPECT_EQ(at(px, 130, 80), kBlue);
}

TEST_F(RenderSdlWorld, TintMultipliesTheSprite) {
  // Channels multiply: red (1, 0, 0) becomes (0, 0, 0), while green (0, 1, 0) has no red to lose
  // and stays as it was.
  bar->color = {0, 1, 1, 1};
  auto px = draw();
  EXPECT_EQ(at(px, 130, 150), kBlack) << "red times cyan";
  EXPECT_EQ(at(px, 270, 150), kGreen);
}

struct TextCase {
  const char* name;
  engine::TextAlign align;
  int minX, maxX;  // where every white pixel must lie
};

// Serves both TEST_P and TEST_F. The TEST_F cases have no parameter, so they must not call
// GetParam().
class RenderSdlText : public RenderSdl, public ::testing::WithParamInterface<TextCase> {
 protected:
  struct Box {
    int x0, y0, x1, y1;  // inclusive; x1 < x0 when there is no such pixel
  };
  /// The bounding box of the pixels of one colour.
  static Box extent(const std::vector<Uint32>& px, Uint32 colour) {
    // Starts inside out, so a colour that is not found returns {400, 300, -1, -1}, which has x1 <
    // x0.
    int x0 = 400, y0 = 300, x1 = -1, y1 = -1;
    for (int y = 0; y < 300; ++y)
      for (int x = 0; x < 400; ++x)
        if (at(px, x, y) == colour) {
          x0 = std::min(x0, x);
          y0 = std::min(y0, y);
          x1 = std::max(x1, x);
          y1 = std::max(y1, y);
        }
    return {x0, y0, x1, y1};
  }
  // Clears the frame on each call, so one test can draw several styles and measure them apart. The
  // text box is the whole frame.
  std::vector<Uint32> drawText(const engine::TextStyle& s) {
    renderer->begin(engine::Color::rgb(kBlue));
    renderer->drawText("HI\nHI", {0, 0, 400, 300}, s);
    return readBack();
  }
};

TEST_P(RenderSdlText, TwoOutlinedLinesWhereAligned) {
  engine::TextStyle s;
  s.pixelSize = 40;
  s.color = engine::Color::rgb(kWhite);
  s.align = GetParam().align;
  s.outlineColor = engine::Color::rgb(kBlack);
  s.outlineWidth = 3;
  auto px = drawText(s);
  // The match is exact, so a pixel blended at the edge of a glyph counts for neither the white box
  // nor the black one.
  Box white = extent(px, kWhite);
  // Must come before the range checks: the box of an empty result, with x0 400 and x1 -1, would
  // satisfy them.
  ASSERT_GE(white.x1, white.x0) << "no text was drawn";
  EXPECT_GE(white.x0, GetParam().minX);
  EXPECT_LE(white.x1, GetParam().maxX);
  // White on both sides of the middle row, 150, shows that the newline split the text into two
  // lines.
  EXPECT_LT(white.y0, 150);
  EXPECT_GT(white.y1, 150) << "the second line is missing";
  // The outline rings the glyphs, a few pixels beyond them on every side.
  Box black = extent(px, kBlack);
  EXPECT_LT(black.x0, white.x0);
  EXPECT_LT(black.y0, white.y0);
  EXPECT_GT(black.x1, white.x1);
  EXPECT_GT(black.y1, white.y1);
  // The outline is 3 pixels wide; one more is allowed for rounding and blended edges.
  EXPECT_LE(white.x0 - black.x0, 4);
}

// Left and right must each stay in their own half of the 400 pixels. Centred text must stay within
// 80 pixels of column 200.
INSTANTIATE_TEST_SUITE_P(RenderSdlAlignments, RenderSdlText,
                         ::testing::Values(TextCase{"left", engine::TextAlign::Left, 0, 199},
                                           TextCase{"centre", engine::TextAlign::Center, 120, 280},
                                           TextCase{"right", engine::TextAlign::Right, 200, 399}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(RenderSdlText, LineSpacingSpreadsTheLines) {
  engine::TextStyle s;
  s.pixelSize = 40;
  s.color = engine::Color::rgb(kWhite);
  // Measured with the style's own line spacing, as the baseline for the doubled one.
  Box single = extent(drawText(s), kWhite);
  s.lineSpacing = 2;
  Box doubled = extent(drawText(s), kWhite);
  // At a size of 40 pixels the second line must move down by more than 30; the glyphs themselves
  // do not grow.
  EXPECT_GT(doubled.y1 - doubled.y0, single.y1 - single.y0 + 30);
}

TEST_F(RenderSdlText, WrappedTextBreaksBetweenWordsInsideItsBox) {
  engine::TextStyle s;
  s.pixelSize = 30;
  s.color = engine::Color::rgb(kWhite);
  s.align = engine::TextAlign::Left;
  const char* line = "MANY WORDS ON ONE LINE GO ON";
  // The same text, box and style are drawn twice and differ in wrap alone, so the difference in
  // shape comes from wrapping.
  for (bool wrap : {false, true}) {
    SCOPED_TRACE(wrap ? "wrapped" : "one line");
    s.wrap = wrap;
    renderer->begin(engine::Color::rgb(kBlue));
    renderer->drawText(line, {0, 0, 150, 300}, s);
    const Box white = extent(readBack(), kWhite);
    ASSERT_GE(white.x1, white.x0) << "no text was drawn";
    if (wrap) {
      EXPECT_LE(white.x1, 150) << "every line fits the box";
      EXPECT_GT(white.y1 - white.y0, 100) << "several lines";
    } else {
      // Without wrapping the line runs on past the right edge of its box: the box places the text
      // and does not clip it.
      EXPECT_GT(white.x1, 150);
      EXPECT_LT(white.y1 - white.y0, 40);
    }
  }
}

TEST_F(RenderSdl, ScreenshotHoldsTheFrame) {
  renderer->begin(engine::Color::rgb(kBlue));
  // Red covers columns 0 to 199 and the blue of begin() stays on the right, so the file can be
  // checked for content as well as size.
  renderer->fillRect({0, 0, 200, 300}, engine::Color::rgb(kRed));
  // No folder is made for a screenshot: the command line checks the folder exists.
  EXPECT_FALSE(renderer->screenshot(assets.dir() / "shots" / "frame.png"));
  EXPECT_FALSE(std::filesystem::exists(assets.dir() / "shots"));
  auto png = assets.dir() / "frame.png";
  ASSERT_TRUE(renderer->screenshot(png));
  SDL_Surface* s = IMG_Load(png.c_str());
  ASSERT_NE(s, nullptr);
  SDL_Surface* argb = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
  // Freed before the assertion below, which would leave the test at once and leak it.
  SDL_FreeSurface(s);
  ASSERT_NE(argb, nullptr);
  EXPECT_EQ(argb->w, 400);
  EXPECT_EQ(argb->h, 300);
  auto* pixels = static_cast<Uint32*>(argb->pixels);
  // SDL gives the pitch in bytes and may pad rows, so the row step comes from it and not from the
  // width.
  int stride = argb->pitch / 4;
  EXPECT_EQ(pixels[150 * stride + 100] & 0xffffff, kRed);
  EXPECT_EQ(pixels[150 * stride + 300] & 0xffffff, kBlue);
  SDL_FreeSurface(argb);
}

TEST_F(RenderSdl, MissingSpriteIsReportedAndDrawnAsAPlaceholder) {
  Vec2 corners[4] = {{0, 0}, {10, 0}, {10, 10}, {0, 10}};
  renderer->begin(engine::Color::rgb(kBlue));
  EXPECT_FALSE(renderer->drawQuad("Sprites/Nowhere", corners, {}));
  EXPECT_FALSE(renderer->spriteSize("Sprites/Nowhere"));
  // The placeholder's colour is left open; it just has to differ from the background. The second
  // probe, outside the 10 x 10 quad, shows that the placeholder stays within the corners given.
  EXPECT_NE(at(readBack(), 5, 5), kBlue);
  EXPECT_EQ(at(readBack(), 20, 20), kBlue);
}

}  // namespace
