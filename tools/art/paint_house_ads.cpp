// Paints the house ad network's creatives and the cross-promotion pictures that the house
// server hands out: the maker's other games, "Castle Tumble", "Gem Forge" and "Sky Archers".
#include <cmath>
#include <functional>
#include <string_view>

#include "tools/art/paint_birds.h"
#include "tools/art/paint_icons.h"
#include "tools/art/paint_kit.h"
#include "tools/art/sprite_registry.h"

namespace {

using art::kit::Color;
namespace kit = art::kit;
namespace pal = art::kit::palette;
namespace icons = art::icons;

constexpr double kPi = 3.14159265358979323846;

// A rounded card with the scene clipped inside it and a dark rim, like the mode cards.
void card(cairo_t* cr, int w, int h, double radius, const std::function<void()>& scene) {
  // The inset leaves room for the rim: a 6 pixel line centred on the card's edge reaches 3 pixels
  // outwards and stays within the canvas.
  const double m = 4;
  // The save and restore pair confines the clip to the scene. The rim is drawn after the restore,
  // because under the clip its outer half would be cut off.
  cairo_save(cr);
  kit::roundedRect(cr, m, m, w - 2 * m, h - 2 * m, radius);
  cairo_clip(cr);
  scene();
  cairo_restore(cr);
  // cairo_clip consumes the path, so the same rectangle has to be built again for the rim.
  kit::roundedRect(cr, m, m, w - 2 * m, h - 2 * m, radius);
  kit::outline(cr, 6);
  cairo_new_path(cr);
}

// Covers the whole canvas. Inside a card the clip rounds the corners; without one the picture runs
// square to the edges.
void sky(cairo_t* cr, int w, int h, Color top, Color bottom) {
  cairo_rectangle(cr, 0, 0, w, h);
  kit::fillVertical(cr, 0, h, top, bottom);
  cairo_new_path(cr);
}

void hill(cairo_t* cr, int w, int h, double base, double amp, double phase, Color c) {
  cairo_move_to(cr, 0, h);
  // Samples the ridge at steps of 8 pixels, with one full wave about 628 pixels long. The widths
  // used here, 600, 960 and 1024, are multiples of 8, so the last sample falls on the right edge.
  // With another width the ridge would slant down to the corner over the last few pixels.
  for (int x = 0; x <= w; x += 8) cairo_line_to(cr, x, base - amp * std::sin(x * 0.01 + phase));
  cairo_line_to(cr, w, h);
  cairo_close_path(cr);
  // The gradient starts at base - amp, the highest point the ridge can reach, so the light end
  // belongs to the crests.
  kit::fillVertical(cr, base - amp, h, kit::lighter(c, 0.15), kit::darker(c, 0.2));
  kit::outline(cr, 4, kit::withAlpha(kit::darker(c, 0.5), 0.7));
  cairo_new_path(cr);
}

// A call-to-action pill with its text.
void pill(cairo_t* cr, double cx, double cy, double w, double h, Color face,
          std::string_view text) {
  // A darker copy 6 pixels lower shows beneath the face as a thick lip. The pill therefore takes
  // up h + 6 pixels in height, which callers must allow for. Half the height as corner radius
  // makes the ends round.
  kit::roundedRect(cr, cx - w / 2, cy - h / 2 + 6, w, h, h / 2);
  kit::setColor(cr, kit::darker(face, 0.35));
  cairo_fill(cr);
  kit::roundedRect(cr, cx - w / 2, cy - h / 2, w, h, h / 2);
  kit::shadeShape(cr, face, 5);
  kit::label(cr, text, cx, cy, h * 0.45, pal::kWhite, 3);
}

// A stack of stone blocks with a flag: the tower the player of Castle Tumble knocks down.
void tower(cairo_t* cr, double x, double ground, double block, int rows) {
  // Rows are built from the ground up. Odd rows hold two blocks instead of three and are shifted
  // by half a block, so their joints fall between those of the rows around them. Three rows give
  // 3, 2 and 3 blocks.
  for (int r = 0; r < rows; ++r)
    for (int c = 0; c < 3 - (r % 2); ++c) {
      const double bx = x + c * block + (r % 2) * block / 2, by = ground - (r + 1) * block;
      // Blocks are drawn 4 pixels smaller than their grid cell, which leaves the joints visible.
      kit::roundedRect(cr, bx, by, block - 4, block - 4, 6);
      // The third row of each group of three is wood, so a tower of three rows has a wooden top.
      kit::shadeShape(cr, r % 3 == 2 ? pal::kWood : pal::kStone, 4);
    }
  // One and a half blocks from the left is the middle of a three-block row, so the pole stands
  // centred on the tower.
  const double top = ground - rows * block, fx = x + block * 1.5;
  cairo_move_to(cr, fx, top);
  cairo_line_to(cr, fx, top - block * 1.2);
  kit::outline(cr, 5);
  cairo_new_path(cr);
  kit::polygon(cr,
               {{fx, top - block * 1.2}, {fx + block * 0.8, top - block}, {fx, top - block * 0.8}});
  kit::shadeShape(cr, pal::kRed, 4);
}

// The scene is layered back to front: sky, clouds, hill, tower, boulder, and the texts last so
// that nothing covers them.
void interstitial(cairo_t* cr, int w, int h) {
  card(cr, w, h, 32, [&] {
    sky(cr, w, h, kit::hex(0x7cc8ff), kit::hex(0xd9f1ff));
    kit::discUnion(cr, {{150, 120, 40}, {200, 100, 55}, {255, 125, 38}}, pal::kWhite,
                   kit::hex(0xdde8f5), 4);
    hill(cr, w, h, h * 0.78, 18, 0.5, pal::kGrass);
    // The tower's ground line must lie below the ridge or its base would hang in the air. At
    // height 540 the ridge dips to at most y 439.2 and the ground line is at 442.8.
    tower(cr, w * 0.6, h * 0.82, 66, 3);
    // A boulder in flight towards the tower.
    kit::circle(cr, w * 0.3, h * 0.42, 34);
    kit::shadeShape(cr, kit::darker(pal::kStone, 0.2), 5);
    for (int i = 1; i <= 3; ++i) {
      // The puffs trail down and to the left while shrinking, with radius 8, 6 and 4, so the
      // boulder seems to climb towards the right.
      kit::circle(cr, w * 0.3 - i * 38, h * 0.42 + i * 16, 10 - i * 2);
      kit::setColor(cr, kit::withAlpha(pal::kWhite, 0.8));
      cairo_fill(cr);
    }
    kit::label(cr, "CASTLE TUMBLE", w / 2.0, h * 0.16, 64, pal::kGold, 6);
    kit::label(cr, "Knock every tower down!", w / 2.0, h * 0.29, 30, pal::kWhite, 4);
    pill(cr, w * 0.25, h * 0.82, 260, 72, pal::kGreen, "PLAY FREE");
  });
}

void rewarded(cairo_t* cr, int w, int h) {
  card(cr, w, h, 32, [&] {
    sky(cr, w, h, kit::hex(0x2a1a5e), kit::hex(0x6a3fa0));
    kit::glow(cr, w / 2.0, h * 0.58, h * 0.45, kit::hex(0xffd95a, 0.6));
    const char* elements[] = {"Fire", "Ice", "Nature", "Thunder", "Dark"};
    for (int i = 0; i < 5; ++i) {
      // Spreads five gems over an arch from 27 to 153 degrees in steps of 31.5. Subtracting the
      // cosine starts the row at the left, and subtracting the sine lifts it above the centre. The
      // third gem, at 90 degrees, is the top.
      const double a = kPi * (0.15 + 0.175 * i);
      // The level alternates between 2 and 3, so neighbouring gems differ in cut as well as in
      // colour.
      icons::gem(cr, elements[i], 2 + i % 2, w / 2.0 - std::cos(a) * 250,
                 h * 0.66 - std::sin(a) * 150, 44);
    }
    icons::gem(cr, "Light", 3, w / 2.0, h * 0.62, 80);
    for (int i = 0; i < 6; ++i) icons::coin(cr, w * 0.2 + i * 110, h * 0.9, 26);
    kit::label(cr, "GEM FORGE", w / 2.0, h * 0.14, 68, pal::kGold, 6);
    kit::label(cr, "Watch to the end for your reward", w / 2.0, h * 0.27, 30, pal::kWhite, 4);
    for (int i = 0; i < 7; ++i)
      kit::sparkle(cr, 80 + i * 130, 60 + 40 * std::sin(i * 1.7) + h * 0.35, 12);
  });
}

// Most sizes follow the height, because the strip is eight times as wide as it is tall and
// fractions of the width would be far too large for the gem and the text.
void banner(cairo_t* cr, int w, int h) {
  card(cr, w, h, 20, [&] {
    sky(cr, w, h, kit::hex(0x3b2a7a), kit::hex(0x5c3aa8));
    icons::gem(cr, "Ice", 3, h * 0.6, h / 2.0, h * 0.36);
    kit::label(cr, "GEM FORGE", w * 0.32, h * 0.36, h * 0.3, pal::kGold, 4);
    kit::label(cr, "Craft the shiniest gems", w * 0.32, h * 0.7, h * 0.2, pal::kWhite, 3);
    // Raising the centre by 3 pixels balances the pill's 6 pixel lip, so the space above and below
    // is equal.
    pill(cr, w - 130, h / 2.0 - 3, 200, h * 0.56, pal::kOrange, "GET");
  });
}

// Sky Archers: a bow with a bird above it, the promoted game's mark.
void skyArchersMark(cairo_t* cr, double cx, double cy, double size) {
  // The bow, string and arrow use coordinates around the mark's centre. The bird is drawn after
  // the restore and therefore adds cx and cy itself.
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  cairo_arc(cr, -size * 0.15, 0, size * 0.42, -kPi * 0.42, kPi * 0.42);
  kit::outline(cr, size * 0.1, kit::darker(pal::kWood, 0.35));
  cairo_arc(cr, -size * 0.15, 0, size * 0.42, -kPi * 0.42, kPi * 0.42);
  // The narrower light stroke lies on the wider dark one and leaves a dark edge of 0.02 of the
  // size on both sides.
  kit::outline(cr, size * 0.06, pal::kWood);
  cairo_new_path(cr);
  // The string's ends are the end points of the bow's arc, so the centre, radius and angle here
  // must match the arcs above.
  const double tipX = -size * 0.15 + size * 0.42 * std::cos(kPi * 0.42);
  const double tipY = size * 0.42 * std::sin(kPi * 0.42);
  cairo_move_to(cr, tipX, -tipY);
  cairo_line_to(cr, tipX, tipY);
  kit::outline(cr, size * 0.02, pal::kWhite);
  cairo_new_path(cr);
  icons::arrow(cr, tipX - size * 0.05, size * 0.48, 0, size * 0.05, 2);
  cairo_restore(cr);
  art::birds::bird(cr, "Gold", 1, cx + size * 0.2, cy - size * 0.32, size * 0.38);
}

void nativeMain(cairo_t* cr, int w, int h) {
  sky(cr, w, h, kit::hex(0xffb36b), kit::hex(0xffe3a8));
  // The sun comes before the hill so that the ridge can cover it.
  kit::circle(cr, w * 0.78, h * 0.3, 46);
  kit::setColor(cr, kit::hex(0xfff4c2));
  cairo_fill(cr);
  hill(cr, w, h, h * 0.8, 14, 1.2, kit::hex(0x6aa84f));
  for (int i = 0; i < 3; ++i)
    art::birds::bird(cr, i == 1 ? "Gold" : "Red", 1 + i, 120 + i * 150, 90 + (i % 2) * 40, 90);
  kit::label(cr, "SKY ARCHERS", w / 2.0, h * 0.82, 44, pal::kWhite, 5);
}

void nativeIcon(cairo_t* cr, int w, int h) {
  kit::roundedRect(cr, 4, 4, w - 8, h - 8, w * 0.22);
  kit::fillVertical(cr, 0, h, kit::hex(0x58b4ff), kit::hex(0x2a6fd6));
  kit::outline(cr, 4);
  cairo_new_path(cr);
  // The mark's centre lies a little below the icon's, because the bird extends the mark upwards.
  skyArchersMark(cr, w / 2.0, h * 0.55, w * 0.8);
}

void adChoices(cairo_t* cr, int w, int h) {
  kit::polygon(cr, {{4, 4}, {w - 4.0, h / 2.0}, {4, h - 4.0}});
  kit::shadeShape(cr, pal::kBlue, 3);
  // The letter is placed near the triangle's centroid, not the middle of the canvas: (4 + 36 + 4)
  // / 3 is 14.7, and 0.36 of 40 is 14.4.
  kit::label(cr, "i", w * 0.36, h / 2.0, h * 0.5, pal::kWhite);
}

void nativeAction(cairo_t* cr, int w, int h) {
  // The face is 56 pixels high around y 32 on the 72 pixel canvas. With its lip the pill spans y 4
  // to 66, so it is not cut off.
  pill(cr, w / 2.0, h / 2.0 - 4, w - 12, h - 16, pal::kGreen, "INSTALL");
}

void promoIcon(cairo_t* cr, int w, int h) {
  kit::roundedRect(cr, 6, 6, w - 12, h - 12, w * 0.22);
  kit::fillVertical(cr, 0, h, kit::hex(0x58b4ff), kit::hex(0x2a6fd6));
  kit::outline(cr, 8);
  cairo_new_path(cr);
  // The glow goes over the background but under the mark, which it sets off from the blue.
  kit::glow(cr, w / 2.0, h / 2.0, w * 0.45, kit::hex(0xffffff, 0.35));
  skyArchersMark(cr, w / 2.0, h * 0.55, w * 0.78);
}

void promoBanner(cairo_t* cr, int w, int h) {
  card(cr, w, h, 28, [&] {
    sky(cr, w, h, kit::hex(0x58b4ff), kit::hex(0xbfe6ff));
    hill(cr, w, h, h * 0.86, 10, 0.3, pal::kGrass);
    skyArchersMark(cr, h * 0.6, h * 0.52, h * 0.8);
    kit::label(cr, "SKY ARCHERS", w * 0.52, h * 0.36, h * 0.26, pal::kGold, 5);
    kit::label(cr, "New from the makers of Bowrider", w * 0.52, h * 0.64, h * 0.12, pal::kWhite, 3);
    // The second bird is further right and lower than the first, and both stay to the right of the
    // texts' centre.
    for (int i = 0; i < 2; ++i)
      art::birds::bird(cr, "Blue", 1 + i, w * (0.84 + 0.07 * i), h * (0.3 + 0.25 * i), h * 0.28);
  });
}

// Several scenes use fixed pixel positions, such as the clouds, the coin row and the three birds.
// Changing a size here means checking those numbers in its painter as well.
art::Registrar houseAds([](art::SpriteList& out) {
  out.push_back({"Sprites\\House\\AdInterstitial", 960, 540, interstitial});
  out.push_back({"Sprites\\House\\AdRewarded", 960, 540, rewarded});
  out.push_back({"Sprites\\House\\AdBanner", 1024, 128, banner});
  out.push_back({"Sprites\\House\\NativeMain", 600, 314, nativeMain});
  out.push_back({"Sprites\\House\\NativeIcon", 128, 128, nativeIcon});
  out.push_back({"Sprites\\House\\AdChoices", 40, 40, adChoices});
  out.push_back({"Sprites\\House\\NativeAction", 240, 72, nativeAction});
  out.push_back({"Sprites\\House\\PromoIcon", 256, 256, promoIcon});
  out.push_back({"Sprites\\House\\PromoBanner", 1024, 256, promoBanner});
});

}  // namespace
