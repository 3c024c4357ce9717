// Paints the tutorials' pieces: the pointing hand in its four directions, the corners that
// frame the lit control, the dots of a drag's path and the ripple of a tap.
#include <cmath>
#include <string>

#include "tools/art/paint_kit.h"
#include "tools/art/sprite_registry.h"

namespace {

using art::kit::Color;
namespace kit = art::kit;
namespace pal = art::kit::palette;

constexpr double kPi = 3.14159265358979323846;
constexpr int kHand = 192;
constexpr int kCorner = 64;

const Color kSkin = kit::hex(0xffd3a8);
const Color kSleeve = kit::hex(0x2f7fe0);

// A right hand seen from the back with the index finger out, drawn with the fingertip at the
// origin and the finger pointing up (y grows down), in units of a 192-pixel picture.
void handShape(cairo_t* cr) {
  // Sleeve cuff at the wrist.
  kit::roundedRect(cr, -6, 150, 96, 40, 14);
  kit::shadeShape(cr, kSleeve, 6);
  kit::roundedRect(cr, -6, 150, 96, 12, 6);
  kit::setColor(cr, kit::withAlpha(pal::kWhite, 0.35));
  cairo_fill(cr);
  // The fist: the other three fingers curled under the knuckles.
  kit::roundedRect(cr, -16, 62, 96, 96, 30);
  kit::shadeShape(cr, kSkin, 6);
  for (int k = 0; k < 3; ++k) {
    const double y = 78 + 24.0 * k;
    kit::roundedRect(cr, 34, y, 52, 26, 13);
    kit::shadeShape(cr, kit::darker(kSkin, 0.04), 5);
  }
  // The pointing finger, over the fist.
  kit::roundedRect(cr, -15, 0, 32, 96, 16);
  kit::shadeShape(cr, kSkin, 6);
  // Its nail.
  kit::roundedRect(cr, -8, 6, 18, 20, 8);
  kit::setColor(cr, kit::withAlpha(pal::kWhite, 0.55));
  cairo_fill(cr);
  // The thumb along the fist's near side.
  cairo_save(cr);
  cairo_translate(cr, -12, 112);
  cairo_rotate(cr, -0.5);
  kit::ellipse(cr, 0, 0, 16, 34);
  cairo_restore(cr);
  kit::shadeShape(cr, kit::lighter(kSkin, 0.05), 6);
}

/// The hand with its fingertip at (tipX, tipY) of the picture, pointing up-left and mirrored
/// by (flipX, flipY).
void hand(cairo_t* cr, int w, int h, double tipX, double tipY, double flipX, double flipY) {
  cairo_save(cr);
  cairo_translate(cr, tipX * w, tipY * h);
  // Sized so the cuff stays inside the picture at this slant.
  cairo_scale(cr, flipX * w / kHand * 0.8, flipY * h / kHand * 0.8);
  cairo_rotate(cr, -0.6);
  // A soft shadow first, so the hand reads over any background.
  cairo_save(cr);
  cairo_translate(cr, 6, 8);
  kit::roundedRect(cr, -15, 0, 32, 96, 16);
  kit::roundedRect(cr, -16, 62, 96, 128, 30);
  kit::setColor(cr, kit::withAlpha(pal::kShadow, 0.5));
  cairo_fill(cr);
  cairo_restore(cr);
  handShape(cr);
  cairo_restore(cr);
}

/// An L-shaped bright bracket in the top-left corner, mirrored by (flipX, flipY).
void corner(cairo_t* cr, int w, int h, double flipX, double flipY) {
  cairo_save(cr);
  cairo_translate(cr, flipX < 0 ? w : 0, flipY < 0 ? h : 0);
  cairo_scale(cr, flipX, flipY);
  const double t = w * 0.24, r = t / 2, in = 4;
  cairo_new_sub_path(cr);
  cairo_move_to(cr, in + r, w - in);
  cairo_arc(cr, in + r, w - in - r, r, kPi / 2, kPi);
  cairo_line_to(cr, in, in + r);
  cairo_arc(cr, in + r, in + r, r, kPi, 1.5 * kPi);
  cairo_line_to(cr, w - in - r, in);
  cairo_arc(cr, w - in - r, in + r, r, 1.5 * kPi, 2.5 * kPi);
  cairo_line_to(cr, in + t, in + t);
  cairo_line_to(cr, in + t, w - in - r);
  cairo_arc(cr, in + r, w - in - r, r, 0, kPi / 2);
  cairo_close_path(cr);
  kit::shadeShape(cr, kit::hex(0xffd83a), 4);
  cairo_restore(cr);
  (void)h;
}

void dot(cairo_t* cr, int w, int h) {
  kit::glow(cr, w / 2.0, h / 2.0, w * 0.5, kit::withAlpha(kit::hex(0xfff3a8), 0.7));
  kit::circle(cr, w / 2.0, h / 2.0, w * 0.26);
  kit::shadeShape(cr, kit::hex(0xffe14d), 3);
}

void ripple(cairo_t* cr, int w, int h) {
  kit::circle(cr, w / 2.0, h / 2.0, w * 0.42);
  cairo_set_line_width(cr, w * 0.09);
  kit::setColor(cr, kit::withAlpha(pal::kWhite, 0.95));
  cairo_stroke_preserve(cr);
  cairo_set_line_width(cr, w * 0.03);
  kit::setColor(cr, kit::withAlpha(kit::hex(0xffd83a), 0.9));
  cairo_stroke(cr);
  (void)h;
}

art::Registrar reg([](art::SpriteList& out) {
  auto add = [&out](const std::string& name, int w, int h,
                    std::function<void(cairo_t*, int, int)> p) {
    out.push_back({"Sprites\\Tutorial\\" + name, w, h, std::move(p)});
  };
  // The fingertips' places match where the overlays pin each hand.
  struct HandWay {
    const char* name;
    double tipX, tipY, flipX, flipY;
  };
  for (const HandWay& way :
       {HandWay{"HandUpLeft", 0.16, 0.06, 1, 1}, HandWay{"HandUpRight", 0.84, 0.06, -1, 1},
        HandWay{"HandDownLeft", 0.16, 0.94, 1, -1}, HandWay{"HandDownRight", 0.84, 0.94, -1, -1}})
    add(way.name, kHand, kHand, [way](cairo_t* cr, int w, int h) {
      hand(cr, w, h, way.tipX, way.tipY, way.flipX, way.flipY);
    });
  struct CornerWay {
    const char* name;
    double flipX, flipY;
  };
  for (const CornerWay& way :
       {CornerWay{"CornerTopLeft", 1, 1}, CornerWay{"CornerTopRight", -1, 1},
        CornerWay{"CornerBottomLeft", 1, -1}, CornerWay{"CornerBottomRight", -1, -1}})
    add(way.name, kCorner, kCorner,
        [way](cairo_t* cr, int w, int h) { corner(cr, w, h, way.flipX, way.flipY); });
  add("Dot", 48, 48, dot);
  add("Ripple", 128, 128, ripple);
});

}  // namespace
