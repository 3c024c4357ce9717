// SDL drawing: sprites and layered pictures, textured quads, cached text lines, PNG screenshots.
#include "engine/render/sdl_renderer.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <tuple>
#include <utility>
#include <vector>

#include "engine/log.h"
#include "engine/render/frame_capture.h"
#include "engine/render/image_cache.h"
#include "engine/resources/resources.h"

namespace engine {

namespace {
// Draws sprites, free quads and text into an SDL renderer that the caller owns. Sprite calls ask
// the shared image cache for their path on each draw, then copy a texture, map it onto two
// triangles, or do so layer by layer. Text goes through two caches, fonts by size and outline, and
// lines by size, outline and string; lines are rendered white and tinted when drawn. begin()
// advances the frame count that ages those lines out, so it comes before the frame's drawing, and
// present() comes last.
Uint8 byte(float v) {
  return static_cast<Uint8>(std::clamp(v, 0.f, 1.f) * 255.f + 0.5f);
}

// TextEntry is private to SdlRenderer and cannot be named here, so its type is deduced. The
// pointers are left dangling: the caller must discard the entry.
template <class Entry>
void dropText(Entry& e) {
  if (e.fill.tex) SDL_DestroyTexture(e.fill.tex);
  if (e.outline.tex) SDL_DestroyTexture(e.outline.tex);
}

// A shipped font wins over the system ones. The error_code overload turns an unreadable path into
// "not there" instead of an exception; an empty path means no font was found.
std::filesystem::path fontFile() {
  const char* candidates[] = {
      "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf",
      "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
  };
  auto shipped = dataFolder() / "Fonts" / "Game.ttf";
  std::error_code ec;
  if (std::filesystem::is_regular_file(shipped, ec)) return shipped;
  for (const char* c : candidates)
    if (std::filesystem::is_regular_file(c, ec)) return c;
  return {};
}
}  // namespace

SdlRenderer::SdlRenderer(SDL_Renderer* renderer) : renderer_(renderer) {
  if (!TTF_WasInit() && TTF_Init() != 0)
    logError("RENDER", std::string("TTF_Init: ") + TTF_GetError());
  // Applies to fills, not to texture copies: without it fillRect would overwrite the pixels and
  // ignore alpha.
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  images().attach(renderer_);
}

SdlRenderer::~SdlRenderer() {
  images().detach(renderer_);
  // Text textures belong to the SDL renderer, so that renderer has to outlive this object.
  for (auto& [k, e] : texts_) dropText(e);
  // Null entries are sizes whose font failed to open.
  for (auto& [k, f] : fonts_)
    if (f) TTF_CloseFont(f);
}

Vec2 SdlRenderer::outputSize() const {
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(renderer_, &w, &h);
  return {static_cast<float>(w), static_cast<float>(h)};
}

void SdlRenderer::begin(Color clear) {
  ++frame_;
  // Text textures not drawn for a while are dropped, so changing labels cannot pile up.
  if (frame_ % 120 == 0) {
    // An unused line lives 120 to 239 frames. Last drawn on frame 121, it is 119 old at the check
    // on 240 and stays, then goes at 360.
    std::erase_if(texts_, [&](auto& kv) {
      if (frame_ - kv.second.lastFrame < 120) return false;
      // The entry has no destructor to free its textures, so this must come before the erase.
      dropText(kv.second);
      return true;
    });
  }
  // A clip left set by the previous frame would otherwise crop this one.
  SDL_RenderSetClipRect(renderer_, nullptr);
  SDL_SetRenderDrawColor(renderer_, byte(clear.r), byte(clear.g), byte(clear.b), 255);
  SDL_RenderClear(renderer_);
}

void SdlRenderer::setClip(std::optional<Rect> r) {
  if (!r) {
    SDL_RenderSetClipRect(renderer_, nullptr);
    return;
  }
  // Whole pixels that cover the rectangle; an empty one still clips everything away.
  const int x0 = static_cast<int>(std::floor(r->x)), y0 = static_cast<int>(std::floor(r->y));
  // Rounding outwards keeps partly covered pixels: x 10.4 and width 5.2 give 10 to 16, six pixels.
  const int x1 = static_cast<int>(std::ceil(r->x + r->w)),
            y1 = static_cast<int>(std::ceil(r->y + r->h));
  const SDL_Rect px{x0, y0, std::max(x1 - x0, 1), std::max(y1 - y0, 1)};
  SDL_RenderSetClipRect(renderer_, &px);
}

void SdlRenderer::fillRect(const Rect& r, Color c) {
  SDL_SetRenderDrawColor(renderer_, byte(c.r), byte(c.g), byte(c.b), byte(c.a));
  SDL_FRect fr{r.x, r.y, r.w, r.h};
  SDL_RenderFillRectF(renderer_, &fr);
}

namespace {
SDL_Color vertexColor(Color c) {
  return {byte(c.r), byte(c.g), byte(c.b), byte(c.a)};
}

Vec2 lerp(Vec2 a, Vec2 b, float t) {
  return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
}

/// The point at (u, v) across a quad given by its top-left, top-right, bottom-right and
/// bottom-left corners.
Vec2 across(const Vec2 c[4], float u, float v) {
  // Both edges run left to right, hence c[3] before c[2]. On a 100x50 rectangle at the origin,
  // (0.25, 0.5) gives (25, 0) and (25, 50), then (25, 25).
  return lerp(lerp(c[0], c[1], u), lerp(c[3], c[2], u), v);
}

/// The layer's texture, or the placeholder when it is broken; null while it is still on its way.
SDL_Texture* layerTexture(const LoadedImage& img) {
  if (img.state == ImageState::Failed) return images().placeholder();
  // Gradients are stored small and stretched: they must be filtered, whatever the hint says.
  if (img.texture) SDL_SetTextureScaleMode(img.texture, SDL_ScaleModeLinear);
  return img.texture;
}

/// Upright with right and down along x and y (mirrored or not): the corners span a rectangle.
bool upright(const Vec2 c[4]) {
  // The tolerance absorbs float error from the transform. A quarter turn or a shear fails the test
  // and is drawn as triangles.
  auto same = [](float a, float b) { return std::fabs(a - b) < 1e-3f; };
  return same(c[0].y, c[1].y) && same(c[3].y, c[2].y) && same(c[0].x, c[3].x) &&
         same(c[1].x, c[2].x);
}
}  // namespace

std::optional<Vec2> SdlRenderer::spriteSize(std::string_view path) {
  return images().size(path);
}

bool SdlRenderer::texturedQuad(SDL_Texture* t, const Vec2 corners[4], Color tint, float u0,
                               float v0, float u1, float v1) {
  // Geometry ignores the texture's colour mod; the tint goes on every vertex instead.
  SDL_Color c = vertexColor(tint);
  const SDL_FPoint uv[4] = {{u0, v0}, {u1, v0}, {u1, v1}, {u0, v1}};
  SDL_Vertex v[4];
  for (int i = 0; i < 4; ++i) v[i] = {{corners[i].x, corners[i].y}, c, uv[i]};
  // Two triangles share the diagonal from top-left to bottom-right; the indices rely on the corner
  // order used for `uv`.
  static constexpr int kIndices[6] = {0, 1, 2, 0, 2, 3};
  if (SDL_RenderGeometry(renderer_, t, v, 4, kIndices, 6) != 0) {
    // Logged once per renderer, since a failing call would repeat for every quad of every frame.
    if (!warnedGeometry_) {
      warnedGeometry_ = true;
      logError("RENDER", std::string("SDL_RenderGeometry: ") + SDL_GetError());
    }
    return false;
  }
  return true;
}

void SdlRenderer::drawLayers(const LayeredSprite& layered, const Rect& dst, float degrees,
                             bool flipX, bool flipY, Color tint, float fillX) {
  // Layer rectangles are in the picture's own pixels; these factors take them to output pixels.
  // The picture's size must not be zero.
  float sx = dst.w / layered.size.x, sy = dst.h / layered.size.y;
  SDL_FPoint centre{dst.x + dst.w * 0.5f, dst.y + dst.h * 0.5f};
  SDL_RendererFlip flip = static_cast<SDL_RendererFlip>((flipX ? SDL_FLIP_HORIZONTAL : 0) |
                                                        (flipY ? SDL_FLIP_VERTICAL : 0));
  // The cut is made in picture pixels, before mirroring. With a picture 200 wide, fillX 0.5 and
  // dst.w 100, it falls at 100: a layer at 80, 40 wide, keeps 80 to 100, so `shown` is 0.5.
  // Mirrored, that becomes 100 to 120, drawn 50 to 60 pixels from dst.x.
  const float fillRight = fillX * layered.size.x;
  for (const SpriteLayer& l : layered.layers) {
    LoadedImage img = images().draw(l.sprite);
    SDL_Texture* t = layerTexture(img);
    // Skips layers still loading and those wholly beyond the cut; for the rest `shown` is above
    // zero.
    if (!t || l.rect.x >= fillRight) continue;
    int tw = 0, th = 0;
    SDL_QueryTexture(t, nullptr, nullptr, &tw, &th);
    float left = l.rect.x, right = std::min(l.rect.x + l.rect.w, fillRight);
    float top = l.rect.y, bottom = l.rect.y + l.rect.h;
    float shown = (right - left) / l.rect.w;
    // SDL's flip only mirrors the texels inside a layer's rectangle, so the rectangle itself must
    // move too. The pair is built from the old values before either is overwritten.
    if (flipX) std::tie(left, right) = std::pair(layered.size.x - right, layered.size.x - left);
    if (flipY) std::tie(top, bottom) = std::pair(layered.size.y - bottom, layered.size.y - top);
    // Whole output pixels, so that layers sharing an edge meet on the same pixel line.
    float x0 = std::round(dst.x + left * sx), x1 = std::round(dst.x + right * sx);
    float y0 = std::round(dst.y + top * sy), y1 = std::round(dst.y + bottom * sy);
    if (x1 <= x0 || y1 <= y0) continue;
    // The mods stay on the cached texture, which other draws share, so each draw sets both again.
    SDL_SetTextureColorMod(t, byte(tint.r), byte(tint.g), byte(tint.b));
    SDL_SetTextureAlphaMod(t, byte(tint.a));
    SDL_Rect src{0, 0, std::max(1, static_cast<int>(std::lround(static_cast<float>(tw) * shown))),
                 th};
    SDL_FRect out{x0, y0, x1 - x0, y1 - y0};
    // Every layer turns about the picture's centre, so they turn as one.
    SDL_FPoint about{centre.x - x0, centre.y - y0};
    SDL_RenderCopyExF(renderer_, t, &src, &out, degrees, &about, flip);
  }
}

void SdlRenderer::drawLayers(const LayeredSprite& layered, const Vec2 corners[4], Color tint) {
  // Upright quads take the rectangle path for its whole-pixel snapping, which keeps seams between
  // layers closed.
  if (upright(corners)) {
    float x0 = std::min(corners[0].x, corners[1].x), x1 = std::max(corners[0].x, corners[1].x);
    float y0 = std::min(corners[0].y, corners[3].y), y1 = std::max(corners[0].y, corners[3].y);
    // The picture is mirrored when its left corners lie to the right of its right ones, or its top
    // below its bottom.
    drawLayers(layered, {x0, y0, x1 - x0, y1 - y0}, 0, corners[0].x > corners[1].x,
               corners[0].y > corners[3].y, tint, 1);
    return;
  }
  for (const SpriteLayer& l : layered.layers) {
    SDL_Texture* t = layerTexture(images().draw(l.sprite));
    if (!t) continue;
    float u0 = l.rect.x / layered.size.x, u1 = (l.rect.x + l.rect.w) / layered.size.x;
    float v0 = l.rect.y / layered.size.y, v1 = (l.rect.y + l.rect.h) / layered.size.y;
    const Vec2 c[4] = {across(corners, u0, v0), across(corners, u1, v0), across(corners, u1, v1),
                       across(corners, u0, v1)};
    texturedQuad(t, c, tint);
  }
}

bool SdlRenderer::drawSprite(std::string_view path, const SpriteDraw& d) {
  LoadedImage img = images().draw(path);
  // Clamped so that the source rectangle never reaches past the texture.
  float fill = std::clamp(d.fillX, 0.f, 1.f);
  // One still on its way shows from the frame it arrives in.
  if (img.state == ImageState::Loading) return true;
  bool missing = img.state == ImageState::Failed;
  // Nothing to draw, but a missing sprite is still reported.
  if (fill <= 0) return !missing;
  if (img.layers) {
    drawLayers(*img.layers, d.dst, d.rotation, d.flipX, false, d.tint, fill);
    return true;
  }
  SDL_Texture* t = missing ? images().placeholder() : img.texture;
  if (!t) return false;
  // The texture's own pixels: it may be smaller than the painted size (see setTextureScale).
  int w = 0, h = 0;
  SDL_QueryTexture(t, nullptr, nullptr, &w, &h);
  // The placeholder keeps its own colours and takes only the fade.
  Color tint = missing ? Color{1, 1, 1, d.tint.a} : d.tint;
  SDL_SetTextureColorMod(t, byte(tint.r), byte(tint.g), byte(tint.b));
  SDL_SetTextureAlphaMod(t, byte(tint.a));
  // Source and destination shrink by the same fraction, so the sprite is cut, not squeezed: 64
  // texels at 0.25 give 16. At least one texel is kept.
  SDL_Rect src{0, 0, std::max(1, static_cast<int>(std::lround(w * fill))), h};
  SDL_FRect dst{d.dst.x, d.dst.y, d.dst.w * fill, d.dst.h};
  // Half of the full width, not of the filled part, so the turning point stays put as the fill
  // changes.
  SDL_FPoint centre{d.dst.w * 0.5f, d.dst.h * 0.5f};
  SDL_RenderCopyExF(renderer_, t, &src, &dst, d.rotation, &centre,
                    d.flipX ? SDL_FLIP_HORIZONTAL : SDL_FLIP_NONE);
  return !missing;
}

bool SdlRenderer::drawQuad(std::string_view path, const Vec2 corners[4], Color tint) {
  LoadedImage img = images().draw(path);
  if (img.state == ImageState::Loading) return true;
  if (img.layers) {
    drawLayers(*img.layers, corners, tint);
    return true;
  }
  if (img.state == ImageState::Failed) {
    if (SDL_Texture* p = images().placeholder()) texturedQuad(p, corners, {1, 1, 1, tint.a});
    return false;
  }
  return img.texture && texturedQuad(img.texture, corners, tint);
}

_TTF_Font* SdlRenderer::font(int pixelSize, int outline) {
  // Size above, outline in the low 16 bits, which it must fit: 40 and 2 give 40 * 65536 + 2 =
  // 2621442.
  int64_t key = static_cast<int64_t>(pixelSize) << 16 | outline;
  auto it = fonts_.find(key);
  if (it != fonts_.end()) return it->second;
  TTF_Font* f = nullptr;
  auto file = fontFile();
  if (!file.empty()) f = TTF_OpenFont(file.string().c_str(), pixelSize);
  if (!f && !warnedFont_) {
    warnedFont_ = true;
    logError("RENDER", "no font found (install fonts-dejavu-core or ship data/Fonts/Game.ttf)");
  }
  // A font of its own per outline width: the setting changes how every glyph is cached.
  if (f && outline > 0) TTF_SetFontOutline(f, outline);
  // A failure is stored as null too, so the disk is not searched again for this key at each draw.
  fonts_[key] = f;
  return f;
}

namespace {
// White, because the colour mod multiplies: one texture then serves any tint. The caller owns the
// result; `w` and `h` are untouched if rendering fails.
SDL_Texture* whiteText(SDL_Renderer* r, TTF_Font* f, const std::string& line, int& w, int& h) {
  SDL_Surface* s = TTF_RenderUTF8_Blended(f, line.c_str(), SDL_Color{255, 255, 255, 255});
  if (!s) return nullptr;
  SDL_Texture* t = SDL_CreateTextureFromSurface(r, s);
  w = s->w;
  h = s->h;
  SDL_FreeSurface(s);
  return t;
}
}  // namespace

SdlRenderer::TextEntry* SdlRenderer::textLine(std::string_view line, int px, int outline) {
  // For example "40|2|Score". The numbers come first, so a "|" in the text cannot make two keys
  // clash.
  std::string key = std::to_string(px) + "|" + std::to_string(outline) + "|" + std::string(line);
  auto it = texts_.find(key);
  if (it == texts_.end()) {
    TTF_Font* plain = font(px, 0);
    if (!plain) return nullptr;
    TextEntry e;
    std::string text(line);
    // A failed render is cached with a null texture, and drawText skips it. A missing outline
    // still leaves the fill to draw.
    e.fill.tex = whiteText(renderer_, plain, text, e.fill.w, e.fill.h);
    if (outline > 0)
      if (TTF_Font* outlined = font(px, outline))
        e.outline.tex = whiteText(renderer_, outlined, text, e.outline.w, e.outline.h);
    it = texts_.emplace(std::move(key), e).first;
  }
  // Keeps the line from being dropped by begin(), which also ends the life of the returned
  // pointer.
  it->second.lastFrame = frame_;
  return &it->second;
}

namespace {
/// Breaks `line` between words so that each piece is at most `width` pixels wide in `f`; a
/// word wider than that stands on its own line.
void wrapLine(TTF_Font* f, std::string_view line, float width, std::vector<std::string>& out) {
  std::string current;
  auto fits = [&](const std::string& s) {
    int w = 0, h = 0;
    return TTF_SizeUTF8(f, s.c_str(), &w, &h) == 0 && static_cast<float>(w) <= width;
  };
  size_t at = 0;
  // `<=` lets an empty line through once, so it yields one empty piece and keeps its height in the
  // block.
  while (at <= line.size()) {
    size_t sp = line.find(' ', at);
    if (sp == std::string_view::npos) sp = line.size();
    const std::string_view word = line.substr(at, sp - at);
    std::string candidate = current.empty() ? std::string(word) : current + " " + std::string(word);
    // The first word is taken unmeasured: an overlong one stands alone, with no empty piece before
    // it.
    if (current.empty() || fits(candidate)) {
      current = std::move(candidate);
    } else {
      out.push_back(std::move(current));
      current = std::string(word);
    }
    at = sp + 1;
  }
  out.push_back(std::move(current));
}
}  // namespace

void SdlRenderer::drawText(std::string_view text, const Rect& box, const TextStyle& style) {
  if (text.empty() || style.pixelSize < 1) return;
  // Glyphs are never smaller than 4 pixels: 2.6 rounds to 3 and is raised to 4.
  int px = std::max(4, static_cast<int>(std::lround(style.pixelSize)));
  int outline =
      style.outlineWidth > 0 ? std::max(1, static_cast<int>(std::lround(style.outlineWidth))) : 0;
  TTF_Font* f = font(px, 0);
  if (!f) return;
  std::vector<std::string> lines;
  for (size_t at = 0;;) {
    size_t nl = text.find('\n', at);
    const std::string_view line = text.substr(at, nl == std::string_view::npos ? nl : nl - at);
    if (style.wrap)
      wrapLine(f, line, box.w, lines);
    else
      lines.emplace_back(line);
    if (nl == std::string_view::npos) break;
    at = nl + 1;
  }
  float step = static_cast<float>(TTF_FontLineSkip(f)) * std::max(0.f, style.lineSpacing);
  // There is at least one line, so size() - 1 cannot wrap. Three lines with step 48 and font
  // height 47 make 143; in a box 200 high the text starts 28.5 below its top.
  float blockH =
      step * static_cast<float>(lines.size() - 1) + static_cast<float>(TTF_FontHeight(f));
  float y = box.y + (box.h - blockH) * 0.5f;
  for (const std::string& line : lines) {
    // A blank line has no texture but still moves `y` down.
    TextEntry* e = line.empty() ? nullptr : textLine(line, px, outline);
    if (e && e->fill.tex) {
      float w = static_cast<float>(e->fill.w), h = static_cast<float>(e->fill.h);
      float x = box.x;
      if (style.align == TextAlign::Center) x = box.x + (box.w - w) * 0.5f;
      if (style.align == TextAlign::Right) x = box.x + box.w - w;
      // Whole pixels keep the glyphs from being blurred by filtering. `y` itself stays unrounded,
      // so the error does not add up over the lines.
      x = std::round(x);
      float top = std::round(y);
      // The outlined glyphs are `outline` pixels bigger on every side.
      if (e->outline.tex) {
        const Color& oc = style.outlineColor;
        SDL_SetTextureColorMod(e->outline.tex, byte(oc.r), byte(oc.g), byte(oc.b));
        SDL_SetTextureAlphaMod(e->outline.tex, byte(oc.a));
        float o = static_cast<float>(outline);
        SDL_FRect od{x - o, top - o, static_cast<float>(e->outline.w),
                     static_cast<float>(e->outline.h)};
        SDL_RenderCopyF(renderer_, e->outline.tex, nullptr, &od);
      }
      const Color& c = style.color;
      SDL_SetTextureColorMod(e->fill.tex, byte(c.r), byte(c.g), byte(c.b));
      SDL_SetTextureAlphaMod(e->fill.tex, byte(c.a));
      SDL_FRect dst{x, top, w, h};
      SDL_RenderCopyF(renderer_, e->fill.tex, nullptr, &dst);
    }
    y += step;
  }
}

bool SdlRenderer::screenshot(const std::filesystem::path& png) {
  std::string why;
  const bool ok = writeScreenshot(*this, png, why);
  if (!ok) logError("RENDER", "screenshot to " + png.string() + " failed: " + why);
  return ok;
}

bool SdlRenderer::readFrame(FrameImage& out) {
  const Vec2 size = outputSize();
  const int w = static_cast<int>(size.x), h = static_cast<int>(size.y);
  if (w <= 0 || h <= 0) return false;
  out.width = w;
  out.height = h;
  // Rows are packed without padding, matching the pitch of w * 3 passed below.
  out.rgb.resize(static_cast<size_t>(w) * static_cast<size_t>(h) * 3);
  if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGB24, out.rgb.data(), w * 3) != 0) {
    logError("RENDER", std::string("reading the frame back failed: ") + SDL_GetError());
    // No half-read frame is left for the caller.
    out = {};
    return false;
  }
  return true;
}

// SDL does not keep the back buffer's contents past this call, so screenshot() and readFrame()
// belong before it.
void SdlRenderer::present() {
  SDL_RenderPresent(renderer_);
}

}  // namespace engine
