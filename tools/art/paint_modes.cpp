// Paints the mode carousel pictures: campaign, bird hunt and the not-yet-open survival mode.
#include <cmath>
#include <functional>

#include "tools/art/paint_birds.h"
#include "tools/art/paint_icons.h"
#include "tools/art/paint_kit.h"
#include "tools/art/sprite_registry.h"

namespace {

using art::kit::Color;
namespace kit = art::kit;
namespace icons = art::icons;
namespace pal = art::kit::palette;

// Draws three 640 x 400 cards, which the registrar at the end lists by sprite name. Each painter
// gives card a rim colour and a scene lambda; card runs the lambda under a rounded clip, then
// paints the frame over it. Scenes work back to front, so the order of calls decides what covers
// what. Positions are mostly fractions of w and h, but many offsets and line widths are fixed
// pixels and don't follow the card size.
constexpr double kPi = 3.14159265358979323846;
constexpr int kCardW = 640, kCardH = 400;
constexpr double kMargin = 8, kRadius = 36;

// Every card: a scene clipped to a rounded card, then a thick rim in the mode's colour.
void card(cairo_t* cr, int w, int h, Color rim, const std::function<void()>& scene) {
  // Same size as the card but 6 px lower: at height 400 the card spans 8 to 386 and this shadow 14
  // to 392.
  kit::roundedRect(cr, kMargin, kMargin + 6, w - 2 * kMargin, h - 2 * kMargin - 6, kRadius);
  kit::setColor(cr, kit::withAlpha(pal::kShadow, 0.5));
  cairo_fill(cr);
  cairo_save(cr);
  kit::roundedRect(cr, kMargin, kMargin, w - 2 * kMargin, h - 2 * kMargin - 6, kRadius);
  cairo_clip(cr);
  scene();
  // Drops the clip and the scene's line settings, but not its path: anything a scene leaves
  // unpainted would be stroked along with the rim.
  cairo_restore(cr);
  // Inset by half the 12 px stroke, so the rim's outer side lands exactly on the card's edge.
  kit::roundedRect(cr, kMargin + 6, kMargin + 6, w - 2 * kMargin - 12, h - 2 * kMargin - 18,
                   kRadius - 4);
  cairo_set_line_width(cr, 12);
  kit::setColor(cr, rim);
  cairo_stroke(cr);
  kit::roundedRect(cr, kMargin, kMargin, w - 2 * kMargin, h - 2 * kMargin - 6, kRadius);
  kit::outline(cr, 6);
  cairo_new_path(cr);
}

void hills(cairo_t* cr, int w, double base, double amp, double phase, Color top, Color bottom,
           double h) {
  cairo_move_to(cr, 0, h);
  for (int x = 0; x <= w; x += 8)
    cairo_line_to(cr, x,
                  base - amp * std::sin(x * 0.012 + phase) - amp * 0.4 * std::sin(x * 0.031));
  cairo_line_to(cr, w, h);
  cairo_close_path(cr);
  // The two sines can lift a crest 1.4 * amp above base, and the top colour simply continues above
  // the gradient's start. With base 248 and amp 26, crests may reach about 212 while the gradient
  // starts at 222.
  kit::fillVertical(cr, base - amp, h, top, bottom);
  kit::outline(cr, 4, kit::withAlpha(kit::darker(bottom, 0.4), 0.7));
  cairo_new_path(cr);
}

void stuckArrow(cairo_t* cr, double x, double y, double angle, double len) {
  cairo_save(cr);
  cairo_translate(cr, x, y);
  cairo_rotate(cr, angle);
  // The tip sits at the origin, so turning the arrow leaves it at (x, y) and swings only the tail.
  // An angle of -0.3 with len 90 puts the tail about 86 px left of the tip and 27 px below it.
  icons::arrow(cr, -len, 0, 0, 7, 1);
  cairo_restore(cr);
}

void campaign(cairo_t* cr, int w, int h) {
  card(cr, w, h, pal::kOrange, [&] {
    cairo_rectangle(cr, 0, 0, w, h);
    kit::fillVertical(cr, 0, h, kit::hex(0x3d9be9), kit::hex(0xc7ecff));
    cairo_new_path(cr);
    kit::glow(cr, w * 0.82, h * 0.2, 90, kit::withAlpha(kit::hex(0xfff2a8), 0.7));
    hills(cr, w, h * 0.62, 26, 0.5, kit::hex(0x8fd08a), kit::hex(0x5aa766), h);
    hills(cr, w, h * 0.74, 18, 2.1, kit::hex(0x6cc454), kit::hex(0x3f8f4a), h);
    // Runs 2% past the bottom so the lower outline falls off the canvas.
    cairo_rectangle(cr, 0, h * 0.82, w, h * 0.2);
    kit::fillVertical(cr, h * 0.82, h, pal::kGrass, kit::darker(pal::kGrass, 0.3));
    kit::outline(cr, 4, kit::darker(pal::kGrass, 0.6));
    cairo_new_path(cr);
    // A castle on the far hill, a crate with arrows in it up front.
    Color stone = kit::hex(0xb9bfcc);
    for (double x : {0.6, 0.74}) {
      cairo_rectangle(cr, w * x, h * 0.36, w * 0.06, h * 0.3);
      kit::shadeShape(cr, stone, 4);
      kit::polygon(
          cr, {{w * x - 6, h * 0.36}, {w * (x + 0.03), h * 0.24}, {w * (x + 0.06) + 6, h * 0.36}});
      kit::shadeShape(cr, pal::kRed, 4);
    }
    // Painted after the towers, so it covers their inner edges: it starts at 0.64 w while the left
    // tower ends at 0.66 w.
    cairo_rectangle(cr, w * 0.64, h * 0.44, w * 0.12, h * 0.22);
    kit::shadeShape(cr, kit::darker(stone, 0.08), 4);
    kit::roundedRect(cr, w * 0.685, h * 0.54, w * 0.03, h * 0.12, 6);
    kit::setColor(cr, pal::kOutline);
    cairo_fill(cr);
    double bx = w * 0.14, by = h * 0.6, bs = h * 0.26;
    kit::roundedRect(cr, bx, by, bs, bs, 8);
    kit::shadeShape(cr, kit::hex(0xb07a42), 5);
    cairo_rectangle(cr, bx + 12, by + 12, bs - 24, bs - 24);
    kit::outline(cr, 3, kit::darker(kit::hex(0xb07a42), 0.5));
    cairo_new_path(cr);
    stuckArrow(cr, bx + bs * 0.4, by + bs * 0.3, -0.3, 90);
    stuckArrow(cr, bx + bs * 0.7, by + bs * 0.55, -0.15, 80);
    // Crossed arrows as the mode's mark.
    cairo_save(cr);
    cairo_translate(cr, w * 0.42, h * 0.4);
    // The extra kPi turns the second arrow round, so both tips point up; with 0.6 alone it would
    // point down to the right.
    for (double a : {-0.6, 0.6 + kPi}) {
      cairo_save(cr);
      cairo_rotate(cr, a);
      icons::arrow(cr, -110, 110, 0, 12, 2);
      cairo_restore(cr);
    }
    cairo_restore(cr);
  });
}

void birdHunt(cairo_t* cr, int w, int h) {
  card(cr, w, h, pal::kBlue, [&] {
    cairo_rectangle(cr, 0, 0, w, h);
    kit::fillVertical(cr, 0, h, kit::hex(0x5a6fd6), kit::hex(0xffc38a));
    cairo_new_path(cr);
    kit::glow(cr, w * 0.2, h * 0.7, 160, kit::withAlpha(kit::hex(0xffdf6e), 0.7));
    kit::circle(cr, w * 0.2, h * 0.7, 50);
    kit::fillRadial(cr, w * 0.2, h * 0.7, 50, kit::hex(0xfff6c8), kit::hex(0xffd24a));
    cairo_new_path(cr);
    hills(cr, w, h * 0.86, 20, 1.3, kit::hex(0xc98ab8), kit::hex(0x8a5aa6), h);
    art::birds::bird(cr, "Red", 1, w * 0.34, h * 0.34, 130);
    art::birds::bird(cr, "Blue", 3, w * 0.58, h * 0.56, 110);
    // The reticle below repeats this position in tx and ty, so move them together.
    art::birds::bird(cr, "Gold", 2, w * 0.78, h * 0.26, 140);
    // A target reticle over the golden bird.
    double tx = w * 0.78, ty = h * 0.26;
    kit::circle(cr, tx, ty, 78);
    // A 10 px dark stroke under a 5 px red one leaves a 2.5 px dark edge on both sides.
    cairo_set_line_width(cr, 10);
    kit::setColor(cr, pal::kOutline);
    cairo_stroke_preserve(cr);
    cairo_set_line_width(cr, 5);
    kit::setColor(cr, pal::kRed);
    cairo_stroke(cr);
    for (int i = 0; i < 4; ++i) {
      double a = i * kPi / 2;
      // The ticks run from 62 to 94, which centres them on the ring's radius of 78.
      cairo_move_to(cr, tx + 62 * std::cos(a), ty + 62 * std::sin(a));
      cairo_line_to(cr, tx + 94 * std::cos(a), ty + 94 * std::sin(a));
    }
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_width(cr, 12);
    kit::setColor(cr, pal::kOutline);
    cairo_stroke_preserve(cr);
    cairo_set_line_width(cr, 6);
    kit::setColor(cr, pal::kRed);
    cairo_stroke(cr);
  });
}

void survival(cairo_t* cr, int w, int h) {
  card(cr, w, h, kit::hex(0x6b7283), [&] {
    cairo_rectangle(cr, 0, 0, w, h);
    kit::fillVertical(cr, 0, h, kit::hex(0x141a33), kit::hex(0x3b2a55));
    cairo_new_path(cr);
    kit::glow(cr, w * 0.78, h * 0.24, 110, kit::withAlpha(kit::hex(0xdfe6ff), 0.5));
    kit::circle(cr, w * 0.78, h * 0.24, 44);
    // The gradient's centre is up and left of the disc's, about 13 and 8 px, which puts the bright
    // spot off centre.
    kit::fillRadial(cr, w * 0.76, h * 0.22, 44, kit::hex(0xffffff), kit::hex(0xc9d2f0));
    cairo_new_path(cr);
    const double stars[][2] = {{0.1, 0.14}, {0.24, 0.3}, {0.4, 0.1}, {0.56, 0.22}, {0.9, 0.5}};
    for (const auto& s : stars) kit::sparkle(cr, w * s[0], h * s[1], 9);
    hills(cr, w, h * 0.9, 14, 0.2, kit::hex(0x2e2a48), kit::hex(0x1a1830), h);
    // A row of skull silhouettes: wave after wave.
    for (int i = 0; i < 5; ++i) {
      double x = w * (0.14 + 0.18 * i), y = h * 0.86 - (i % 2) * 8;
      kit::circle(cr, x, y, 26);
      kit::setColor(cr, kit::hex(0x0d0d1a));
      cairo_fill(cr);
      // Uses the dark colour still set from the circle above, so it must come before the red eyes.
      cairo_rectangle(cr, x - 14, y + 14, 28, 20);
      cairo_fill(cr);
      for (double d : {-1.0, 1.0}) {
        kit::circle(cr, x + d * 10, y - 2, 6);
        kit::setColor(cr, kit::hex(0xff4a4a));
        cairo_fill(cr);
      }
    }
    // Greyed and locked until it opens.
    cairo_rectangle(cr, 0, 0, w, h);
    // Dims only what is already painted; the padlock, the banner and card's rim come later and
    // keep their full colour.
    kit::setColor(cr, kit::withAlpha(kit::hex(0x20242e), 0.35));
    cairo_fill(cr);
    icons::padlock(cr, w / 2.0, h * 0.3, 90);
    kit::roundedRect(cr, w * 0.16, h * 0.52, w * 0.68, h * 0.2, 20);
    kit::shadeShape(cr, pal::kRed, 5);
    // 0.62 h is the middle of the banner, which spans 0.52 h to 0.72 h.
    kit::label(cr, "COMING SOON", w / 2.0, h * 0.62, 44, pal::kWhite, 4);
  });
}

// The painters are reached only through this list, so a new card needs an entry here.
art::Registrar reg([](art::SpriteList& out) {
  out.push_back({"Sprites\\Mode\\Campaign", kCardW, kCardH, campaign});
  out.push_back({"Sprites\\Mode\\BirdHunt", kCardW, kCardH, birdHunt});
  out.push_back({"Sprites\\Mode\\Survival", kCardW, kCardH, survival});
});

}  // namespace
