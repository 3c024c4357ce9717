// Paints the gems, the gem circles of the hero sockets, the skill icons and the item icons.
#include <string>

#include "tools/art/paint_access.h"
#include "tools/art/paint_icons.h"
#include "tools/art/paint_kit.h"
#include "tools/art/sprite_registry.h"

namespace {

using art::kit::Color;
namespace kit = art::kit;
namespace icons = art::icons;
namespace pal = art::kit::palette;

// The painters below place and size their shapes as fractions of w and h, so a canvas size can
// change here and the picture scales with it.
constexpr int kGemSize = 128;
constexpr int kCircleSize = 128;
constexpr int kSkillSize = 128;
constexpr int kItemSize = 128;

// Frame metal per level: bronze, silver, gold, so the level reads even without the pips.
Color levelMetal(int level) {
  // Levels of 1 or less get bronze, and whatever is neither that nor 2 falls through to gold, so
  // an out-of-range level still yields a usable colour.
  if (level <= 1) return kit::hex(0xc9824a);
  if (level == 2) return kit::hex(0xd5dde6);
  return pal::kGold;
}

// The gem sits above the middle to leave a strip for the pips. On a 128 pixel canvas a level 3 gem
// has radius 49.9 around y 55, so it ends near y 105, and the pips start near y 107.
void paintGem(cairo_t* cr, int w, int h, const std::string& element, int level) {
  double radius = (level == 1 ? 0.28 : level == 2 ? 0.34 : 0.39) * w;
  double cy = h * 0.43;
  icons::gem(cr, element, level, w / 2.0, cy, radius);
  icons::pips(cr, level, w / 2.0, h * 0.9, w * 0.13, pal::kGold);
  // The symbol tells elements of like colour apart.
  art::access::elementBadge(cr, element, w * 0.82, h * 0.2, w * 0.15);
}

// A round socket ring; the free and locked slots share it so a hero's nine slots line up.
void socket(cairo_t* cr, int w, int h, Color ring, Color inner) {
  double cx = w / 2.0, cy = h / 2.0, r = w * 0.46;
  // The ring is what stays visible of this large disc after the smaller well is painted over it:
  // radius 58.9 against 47.1 at 128 pixels, a band of about 12 pixels.
  kit::circle(cr, cx, cy, r);
  kit::shadeShape(cr, ring, w * 0.035);
  kit::circle(cr, cx, cy, r * 0.8);
  // The gradient's centre is shifted up by a fifth of the radius, which puts the lighter part of
  // the well near the top. The outline that follows needs the circle's path to be still there.
  kit::fillRadial(cr, cx, cy - r * 0.2, r * 0.9, kit::lighter(inner, 0.12),
                  kit::darker(inner, 0.35));
  kit::outline(cr, w * 0.02, kit::darker(ring, 0.5));
  cairo_new_path(cr);
}

// The order is back to front: the socket's opaque well would cover a gem painted earlier, and the
// glow has to lie between the two.
void paintGemCircle(cairo_t* cr, int w, int h, const std::string& element, int level) {
  Color hue = kit::elementColor(element);
  socket(cr, w, h, levelMetal(level), kit::darker(hue, 0.55));
  double cx = w / 2.0, cy = h / 2.0;
  kit::glow(cr, cx, cy, w * 0.36, kit::withAlpha(hue, 0.55));
  // The radius grows from 0.25 to 0.31 of the width over the three levels and so stays inside the
  // well, whose radius is 0.368 of the width.
  icons::gem(cr, element, level, cx, cy - h * 0.03, w * (0.22 + 0.03 * level));
  icons::pips(cr, level, cx, h * 0.87, w * 0.11, pal::kGold);
  art::access::elementBadge(cr, element, w * 0.8, h * 0.2, w * 0.14);
}

void paintFreeCircle(cairo_t* cr, int w, int h) {
  socket(cr, w, h, kit::hex(0xb9c3cf), kit::hex(0x3b4a5e));
  // A faint plus: the slot takes a gem.
  double cx = w / 2.0, cy = h / 2.0, s = w * 0.14;
  // Both bars form one path and are stroked once. Two separate translucent strokes would leave a
  // brighter patch where they cross.
  cairo_move_to(cr, cx - s, cy);
  cairo_line_to(cr, cx + s, cy);
  cairo_move_to(cr, cx, cy - s);
  cairo_line_to(cr, cx, cy + s);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_width(cr, w * 0.06);
  kit::setColor(cr, kit::withAlpha(pal::kWhite, 0.35));
  cairo_stroke(cr);
}

void paintLockedCircle(cairo_t* cr, int w, int h) {
  socket(cr, w, h, kit::hex(0x6b6f78), kit::hex(0x22252c));
  icons::padlock(cr, w / 2.0, h * 0.52, w * 0.36);
}

// Skill badges: element background, white emblem, a metal frame for the level and pips.
void skillTile(cairo_t* cr, int w, int h, Color top, Color bottom, Color frame) {
  // The metal frame is the outer rectangle left uncovered by the inner one. It runs from 5% to 13%
  // of the width, about 10 pixels at 128.
  double m = w * 0.05;
  kit::roundedRect(cr, m, m, w - 2 * m, h - 2 * m, w * 0.2);
  kit::shadeShape(cr, frame, w * 0.035);
  double in = w * 0.13;
  kit::roundedRect(cr, in, in, w - 2 * in, h - 2 * in, w * 0.13);
  kit::fillVertical(cr, in, h - in, top, bottom);
  kit::outline(cr, w * 0.02, kit::darker(frame, 0.45));
  cairo_new_path(cr);
}

void paintSkill(cairo_t* cr, int w, int h, const std::string& element, int level) {
  Color hue = kit::elementColor(element);
  // White on pale yellow would vanish, so Light sits on a deeper gold.
  if (element == "Light") hue = kit::hex(0xf5b21c);
  // Both background shades derive from hue, so the replacement for Light has to be made before
  // this call.
  skillTile(cr, w, h, kit::lighter(hue, 0.2), kit::darker(hue, 0.35), levelMetal(level));
  double cx = w / 2.0, cy = h * 0.46;
  // Higher levels get a stronger glow and a larger emblem: opacity 0.35, 0.45, 0.55 and size 0.44,
  // 0.48, 0.52 of the width.
  kit::glow(cr, cx, cy, w * 0.34, kit::withAlpha(pal::kWhite, 0.25 + 0.1 * level));
  icons::emblem(cr, element, cx, cy, w * (0.4 + 0.04 * level), pal::kWhite, w * 0.03);
  if (level == 3) kit::sparkle(cr, w * 0.76, h * 0.26, w * 0.1);
  icons::pips(cr, level, cx, h * 0.8, w * 0.12, pal::kGold);
}

void paintSkillLock(cairo_t* cr, int w, int h) {
  skillTile(cr, w, h, kit::hex(0x5a5f69), kit::hex(0x2e3138), kit::hex(0x7d828c));
  icons::padlock(cr, w / 2.0, h * 0.55, w * 0.38);
}

void paintSkillUnlock(cairo_t* cr, int w, int h) {
  skillTile(cr, w, h, kit::hex(0x3d5a7a), kit::hex(0x22344a), kit::hex(0xb9c3cf));
  // A dashed inner ring: open, waiting for a gem.
  double cx = w / 2.0, cy = h / 2.0;
  kit::circle(cr, cx, cy, w * 0.22);
  // The pair is dash length, then gap length: 6.4 and 5.1 pixels on a 128 pixel canvas.
  double dash[] = {w * 0.05, w * 0.04};
  cairo_set_dash(cr, dash, 2, 0);
  cairo_set_line_width(cr, w * 0.035);
  kit::setColor(cr, kit::withAlpha(pal::kWhite, 0.55));
  cairo_stroke(cr);
  // The dash pattern belongs to the context and outlives the stroke, so it is cleared here.
  // Otherwise later strokes on this context would be dashed too.
  cairo_set_dash(cr, nullptr, 0, 0);
}

void paintItemArrow(cairo_t* cr, int w, int h, int tier) {
  double cx = w / 2.0, cy = h / 2.0;
  Color back = tier == 1 ? kit::hex(0x8a5a33) : tier == 2 ? kit::hex(0x3e6fb3) : kit::hex(0x7b3fc4);
  kit::circle(cr, cx, cy, w * 0.44);
  kit::fillRadial(cr, cx, cy - h * 0.1, w * 0.5, kit::lighter(back, 0.3), kit::darker(back, 0.3));
  kit::outline(cr, w * 0.035);
  cairo_new_path(cr);
  // A bundle: more arrows for higher tiers, all aimed up and to the right.
  int count = tier + 1;
  cairo_save(cr);
  // Moving the origin before rotating makes the bundle turn about its own centre. Because y grows
  // downwards, the negative angle, about 45 degrees, swings the arrows' tips up.
  cairo_translate(cr, cx, cy - h * 0.04);
  cairo_rotate(cr, -0.785);
  for (int i = 0; i < count; ++i) {
    // Offsets are symmetric about the centre line. Tier 1 has two arrows at -0.065 and +0.065 of
    // the width; tier 2 has three at -0.13, 0 and +0.13.
    double off = (i - (count - 1) / 2.0) * w * 0.13;
    icons::arrow(cr, -w * 0.34, w * 0.36, off, w * 0.05, tier);
  }
  // The rotation ends here so that the pips stand in a level row in canvas coordinates.
  cairo_restore(cr);
  icons::pips(cr, tier, cx, h * 0.86, w * 0.12, pal::kGold);
}

art::Registrar reg([](art::SpriteList& out) {
  for (std::string_view e : kit::kElements) {
    // The painters stored in the list outlive this loop, so they capture their own copies of the
    // string and the level, not references.
    std::string element(e);
    for (int level = 1; level <= 3; ++level) {
      std::string suffix = element + "_Level" + std::to_string(level);
      out.push_back(
          {"Sprites\\Gem\\Gem_" + suffix, kGemSize, kGemSize,
           [element, level](cairo_t* cr, int w, int h) { paintGem(cr, w, h, element, level); }});
      out.push_back({"Sprites\\GemCircle\\GemCircle_" + suffix, kCircleSize, kCircleSize,
                     [element, level](cairo_t* cr, int w, int h) {
                       paintGemCircle(cr, w, h, element, level);
                     }});
      out.push_back(
          {"Sprites\\Skill\\Skill_" + suffix, kSkillSize, kSkillSize,
           [element, level](cairo_t* cr, int w, int h) { paintSkill(cr, w, h, element, level); }});
    }
  }
  // These painters need no element or level, so their functions already have the stored signature
  // and go in without a lambda.
  out.push_back({"Sprites\\GemCircle\\Circle", kCircleSize, kCircleSize, paintFreeCircle});
  out.push_back({"Sprites\\GemCircle\\CircleLock", kCircleSize, kCircleSize, paintLockedCircle});
  out.push_back({"Sprites\\Skill\\SkillLock", kSkillSize, kSkillSize, paintSkillLock});
  out.push_back({"Sprites\\Skill\\SkillUnlock", kSkillSize, kSkillSize, paintSkillUnlock});
  for (int tier = 1; tier <= 3; ++tier) {
    out.push_back({"Sprites\\Item\\Item_Arrow_" + std::to_string(tier), kItemSize, kItemSize,
                   [tier](cairo_t* cr, int w, int h) { paintItemArrow(cr, w, h, tier); }});
  }
});

}  // namespace
