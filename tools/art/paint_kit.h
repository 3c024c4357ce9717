// Shared drawing helpers for every painter: colours, the palette, path shapes and the house
// shading.
#pragma once

#include <cairo.h>

#include <cstdint>
#include <string_view>
#include <utility>
#include <vector>

namespace art::kit {

/// A straight (not premultiplied) RGBA colour, components 0..1.
struct Color {
  double r = 0, g = 0, b = 0, a = 1;
};

/// 0xRRGGBB with an optional alpha.
Color hex(std::uint32_t rgb, double alpha = 1.0);
/// Linear blend: t = 0 gives a, t = 1 gives b (alpha blends too).
Color mix(Color a, Color b, double t);
/// Towards white / towards black by t (0..1), alpha kept.
Color lighter(Color c, double t);
Color darker(Color c, double t);
Color withAlpha(Color c, double alpha);
void setColor(cairo_t* cr, Color c);

/// The house palette: one outline ink, neutrals and one strong hue per element.
namespace palette {
inline const Color kOutline = {0.13, 0.10, 0.16, 1};
inline const Color kWhite = {1, 1, 1, 1};
inline const Color kShadow = {0.05, 0.03, 0.10, 0.35};
inline const Color kGold = {1.00, 0.78, 0.18, 1};
inline const Color kWood = {0.70, 0.44, 0.22, 1};
inline const Color kStone = {0.56, 0.58, 0.64, 1};
inline const Color kGrass = {0.42, 0.78, 0.26, 1};
inline const Color kSky = {0.45, 0.75, 0.98, 1};
inline const Color kGreen = {0.36, 0.80, 0.24, 1};
inline const Color kBlue = {0.22, 0.56, 0.95, 1};
inline const Color kOrange = {1.00, 0.60, 0.14, 1};
inline const Color kRed = {0.92, 0.24, 0.22, 1};
inline const Color kGray = {0.62, 0.64, 0.70, 1};
}  // namespace palette

/// The eight elements in the game's order.
inline constexpr std::string_view kElements[] = {"Fire",  "Ice",  "Metal", "Nature",
                                                 "Earth", "Dark", "Light", "Thunder"};
/// The element's main hue (unknown names log and fall back to gray).
Color elementColor(std::string_view element);

// --- Paths: each starts a new sub-path on the current path and leaves it for fill/stroke. ---
void roundedRect(cairo_t* cr, double x, double y, double w, double h, double radius);
void circle(cairo_t* cr, double cx, double cy, double r);
void ellipse(cairo_t* cr, double cx, double cy, double rx, double ry);
/// A star with `points` tips; rotation in radians, 0 puts a tip straight up.
void star(cairo_t* cr, double cx, double cy, double outerR, double innerR, int points,
          double rotation = 0);
/// A regular polygon with `sides` corners, first corner straight up when rotation is 0.
void regularPolygon(cairo_t* cr, double cx, double cy, double r, int sides, double rotation = 0);
/// A closed polygon through the given points.
void polygon(cairo_t* cr, const std::vector<std::pair<double, double>>& points);
/// A plus sign centred on (cx, cy): bars reaching `arm` from the centre, `halfWidth` either side.
void plusSign(cairo_t* cr, double cx, double cy, double arm, double halfWidth);

// --- Fills and strokes of the current path (path kept unless said otherwise). ---
/// Vertical gradient from `top` at y0 to `bottom` at y1.
void fillVertical(cairo_t* cr, double y0, double y1, Color top, Color bottom);
/// Radial gradient from `inner` at the centre to `outer` at radius r.
void fillRadial(cairo_t* cr, double cx, double cy, double r, Color inner, Color outer);
/// Strokes the current path with round joins.
void outline(cairo_t* cr, double width, Color c = palette::kOutline);

/// The house look for a solid shape: gentle vertical gradient from `base`, a lighter band over the
/// top ~40%, then a dark outline of `outlineWidth` (0 for none). Consumes the current path.
void shadeShape(cairo_t* cr, Color base, double outlineWidth);

/// A union of circles with one outline round the whole (clouds, foliage, smoke): the outline is
/// stroked first and the fill, a vertical gradient over all the circles, goes over it.
struct Disc {
  double x = 0, y = 0, r = 0;
};
void discUnion(cairo_t* cr, const std::vector<Disc>& discs, Color top, Color bottom,
               double outlineWidth, Color ink = palette::kOutline);

// --- Small touches. ---
/// A soft transparent ellipse under an object.
void dropShadow(cairo_t* cr, double cx, double cy, double rx, double ry, double alpha = 0.3);
/// A radial glow fading to transparent at r.
void glow(cairo_t* cr, double cx, double cy, double r, Color c);
/// A four-point glint with a bright core.
void sparkle(cairo_t* cr, double cx, double cy, double r, Color c = palette::kWhite);
/// Centered bold text (DejaVu Sans Bold) with a dark outline; size in pixels.
void label(cairo_t* cr, std::string_view text, double cx, double cy, double size, Color fill,
           double outlineWidth = 0);

}  // namespace art::kit
