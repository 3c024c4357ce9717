// Label sizes: the larger-text scale and how much of it fits a label's rectangle.
#include "engine/ui/text.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <string_view>

namespace engine {

namespace {
float gTextScale = 1;

// Without the font at hand, glyph widths of a bold sans as a share of its size: capitals and
// digits are wide, lower case narrower, spaces narrow. Enough to tell when a larger size would
// spill out of its box; letters outside ASCII count as capitals.
constexpr float kWideGlyph = 0.78f;
constexpr float kNarrowGlyph = 0.62f;
constexpr float kSpaceGlyph = 0.32f;
constexpr float kLineHeight = 1.17f;

struct Extent {
  size_t lines = 1;
  float widest = 0;  // in font sizes
};

Extent measure(std::string_view text) {
  Extent e;
  float current = 0;
  for (unsigned char c : text) {
    if (c == '\n') {
      e.widest = std::max(e.widest, current);
      current = 0;
      ++e.lines;
    } else if (c == ' ') {
      current += kSpaceGlyph;
    } else if (c >= 'a' && c <= 'z') {
      current += kNarrowGlyph;
    } else if ((c & 0xC0) != 0x80) {
      current += c < 0x80 && !std::isalnum(c) ? kNarrowGlyph : kWideGlyph;
    }  // UTF-8 continuation bytes belong to the character before
  }
  e.widest = std::max(e.widest, current);
  return e;
}
}  // namespace

void setTextScale(float scale) {
  gTextScale = std::isfinite(scale) ? std::clamp(scale, 1.f, 2.f) : 1.f;
}

float textScale() {
  return gTextScale;
}

float drawnFontSize(const Text& t, Vec2 box) {
  const float wanted = t.fontSize * gTextScale;
  if (gTextScale <= 1 || t.fontSize <= 0) return t.fontSize;
  const Extent e = measure(t.text);
  float fits = wanted;
  if (box.y > 0)
    fits = std::min(
        fits, box.y / (static_cast<float>(e.lines) * kLineHeight * std::max(t.lineSpacing, 0.1f)));
  // Wrapped text finds room in more lines; a single line only has its width.
  if (!t.wrap && box.x > 0 && e.widest > 0) fits = std::min(fits, box.x / e.widest);
  return std::max(t.fontSize, fits);
}

}  // namespace engine
