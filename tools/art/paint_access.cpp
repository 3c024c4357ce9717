// Paints the accessibility pictures: the reduced-motion and larger-text toggles, and one status
// badge per element whose symbol tells the element apart without its colour.
#include <algorithm>
#include <cmath>
#include <functional>
#include <string>

#include "tools/art/paint_access.h"
#include "tools/art/paint_icons.h"
#include "tools/art/paint_kit.h"
#include "tools/art/sprite_registry.h"

namespace {

namespace kit = art::kit;
namespace icons = art::icons;
namespace pal = art::kit::palette;

constexpr int kRound = 128;
constexpr int kBadge = 96;

void whiteStroke(cairo_t* cr, double width) {
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_set_line_width(cr, width * 2.2);
  kit::setColor(cr, pal::kOutline);
  cairo_stroke_preserve(cr);
  cairo_set_line_width(cr, width);
  kit::setColor(cr, pal::kWhite);
  cairo_stroke(cr);
}

// A ball with speed lines behind it: the motion that the setting calms.
void motionButton(cairo_t* cr, int w, int h) {
  icons::roundButton(cr, w, h, pal::kBlue);
  const double cx = w * 0.58, cy = h * 0.45, s = w * 0.62;
  for (int i = 0; i < 3; ++i) {
    const double y = cy + (i - 1) * s * 0.2;
    cairo_move_to(cr, cx - s * (0.62 - 0.06 * (i % 2)), y);
    cairo_line_to(cr, cx - s * 0.3, y);
    whiteStroke(cr, s * 0.07);
  }
  kit::circle(cr, cx, cy, s * 0.2);
  kit::shadeShape(cr, pal::kWhite, s * 0.06);
}

// "Aa": a large letter beside a small one.
void textButton(cairo_t* cr, int w, int h) {
  icons::roundButton(cr, w, h, pal::kBlue);
  kit::label(cr, "A", w * 0.4, h * 0.47, h * 0.5, pal::kWhite, h * 0.05);
  kit::label(cr, "a", w * 0.68, h * 0.53, h * 0.32, pal::kWhite, h * 0.04);
}

void statusBadge(cairo_t* cr, int w, int h, const std::string& element) {
  art::access::elementBadge(cr, element, w / 2.0, h / 2.0, std::min(w, h) * 0.44);
}

}  // namespace

namespace art::access {

void elementBadge(cairo_t* cr, std::string_view element, double cx, double cy, double r) {
  const double w = r / 0.44;
  kit::Color hue = kit::elementColor(element);
  // Pale elements need a deeper shade to show on white.
  if (element == "Light") hue = kit::hex(0xf5b21c);
  if (element == "Ice") hue = kit::hex(0x3aa7e8);
  if (element == "Metal") hue = kit::hex(0x7b8794);
  const double rim = w * 0.09;
  kit::circle(cr, cx, cy, r);
  kit::setColor(cr, pal::kOutline);
  cairo_fill(cr);
  kit::circle(cr, cx, cy, r - w * 0.03);
  kit::setColor(cr, hue);
  cairo_fill(cr);
  kit::circle(cr, cx, cy, r - w * 0.03 - rim);
  kit::setColor(cr, pal::kWhite);
  cairo_fill(cr);
  icons::emblem(cr, element, cx, cy, w * 0.56, hue, w * 0.035);
}

}  // namespace art::access

namespace {

art::Registrar reg([](art::SpriteList& out) {
  out.push_back({"Sprites\\UI\\ButtonMotion", kRound, kRound, motionButton});
  out.push_back({"Sprites\\UI\\ButtonText", kRound, kRound, textButton});
  for (std::string_view e : kit::kElements) {
    std::string element(e);
    out.push_back({"Sprites\\Effect\\Status_" + element, kBadge, kBadge,
                   [element](cairo_t* cr, int w, int h) { statusBadge(cr, w, h, element); }});
  }
});

}  // namespace
