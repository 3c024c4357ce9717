// SDL drawing: cached sprite textures, cached text textures, PNG screenshots.
#include "engine/render/sdl_renderer.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>

#include "engine/log.h"
#include "engine/resources/resources.h"

namespace engine {

namespace {
Uint8 byte(float v) {
  return static_cast<Uint8>(std::clamp(v, 0.f, 1.f) * 255.f + 0.5f);
}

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
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

SdlRenderer::~SdlRenderer() {
  for (auto& [k, t] : sprites_)
    if (t.tex) SDL_DestroyTexture(t.tex);
  for (auto& [k, e] : texts_)
    if (e.t.tex) SDL_DestroyTexture(e.t.tex);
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
    std::erase_if(texts_, [&](auto& kv) {
      if (frame_ - kv.second.lastFrame < 120) return false;
      if (kv.second.t.tex) SDL_DestroyTexture(kv.second.t.tex);
      return true;
    });
  }
  SDL_SetRenderDrawColor(renderer_, byte(clear.r), byte(clear.g), byte(clear.b), 255);
  SDL_RenderClear(renderer_);
}

void SdlRenderer::fillRect(const Rect& r, Color c) {
  SDL_SetRenderDrawColor(renderer_, byte(c.r), byte(c.g), byte(c.b), byte(c.a));
  SDL_FRect fr{r.x, r.y, r.w, r.h};
  SDL_RenderFillRectF(renderer_, &fr);
}

const SdlRenderer::Texture* SdlRenderer::sprite(std::string_view path) {
  auto it = sprites_.find(path);
  if (it == sprites_.end()) {
    Texture t;
    auto file = findResource(assetFolder(), path, {".png"});
    if (file) {
      SDL_Surface* s = IMG_Load(file->string().c_str());
      if (s) {
        t.tex = SDL_CreateTextureFromSurface(renderer_, s);
        t.w = s->w;
        t.h = s->h;
        SDL_FreeSurface(s);
      }
      if (!t.tex)
        logError("RENDER", "cannot load sprite " + file->string() + ": " + IMG_GetError());
    } else {
      logError("RENDER", "sprite '" + std::string(path) + "' not found");
    }
    it = sprites_.emplace(std::string(path), t).first;
  }
  return it->second.tex ? &it->second : nullptr;
}

std::optional<Vec2> SdlRenderer::spriteSize(std::string_view path) {
  const Texture* t = sprite(path);
  if (!t) return std::nullopt;
  return Vec2{static_cast<float>(t->w), static_cast<float>(t->h)};
}

bool SdlRenderer::drawSprite(std::string_view path, const SpriteDraw& d) {
  const Texture* t = sprite(path);
  if (!t) return false;
  float fill = std::clamp(d.fillX, 0.f, 1.f);
  if (fill <= 0) return true;
  SDL_SetTextureColorMod(t->tex, byte(d.tint.r), byte(d.tint.g), byte(d.tint.b));
  SDL_SetTextureAlphaMod(t->tex, byte(d.tint.a));
  SDL_Rect src{0, 0, std::max(1, static_cast<int>(std::lround(t->w * fill))), t->h};
  SDL_FRect dst{d.dst.x, d.dst.y, d.dst.w * fill, d.dst.h};
  SDL_FPoint centre{d.dst.w * 0.5f, d.dst.h * 0.5f};
  SDL_RenderCopyExF(renderer_, t->tex, &src, &dst, d.rotation, &centre,
                    d.flipX ? SDL_FLIP_HORIZONTAL : SDL_FLIP_NONE);
  return true;
}

_TTF_Font* SdlRenderer::font(int pixelSize) {
  auto it = fonts_.find(pixelSize);
  if (it != fonts_.end()) return it->second;
  TTF_Font* f = nullptr;
  auto file = fontFile();
  if (!file.empty()) f = TTF_OpenFont(file.string().c_str(), pixelSize);
  if (!f && !warnedFont_) {
    warnedFont_ = true;
    logError("RENDER", "no font found (install fonts-dejavu-core or ship data/Fonts/Game.ttf)");
  }
  fonts_[pixelSize] = f;
  return f;
}

void SdlRenderer::drawText(std::string_view text, const Rect& box, float pixelSize, Color c,
                           TextAlign align) {
  if (text.empty() || pixelSize < 1) return;
  int px = std::max(4, static_cast<int>(std::lround(pixelSize)));
  std::string key = std::to_string(px) + "|" + std::string(text);
  auto it = texts_.find(key);
  if (it == texts_.end()) {
    TTF_Font* f = font(px);
    if (!f) return;
    SDL_Surface* s =
        TTF_RenderUTF8_Blended(f, key.c_str() + key.find('|') + 1, SDL_Color{255, 255, 255, 255});
    if (!s) return;
    TextEntry e;
    e.t.tex = SDL_CreateTextureFromSurface(renderer_, s);
    e.t.w = s->w;
    e.t.h = s->h;
    SDL_FreeSurface(s);
    it = texts_.emplace(std::move(key), e).first;
  }
  TextEntry& e = it->second;
  e.lastFrame = frame_;
  if (!e.t.tex) return;
  SDL_SetTextureColorMod(e.t.tex, byte(c.r), byte(c.g), byte(c.b));
  SDL_SetTextureAlphaMod(e.t.tex, byte(c.a));
  float w = static_cast<float>(e.t.w), h = static_cast<float>(e.t.h);
  float x = box.x;
  if (align == TextAlign::Center) x = box.x + (box.w - w) * 0.5f;
  if (align == TextAlign::Right) x = box.x + box.w - w;
  SDL_FRect dst{std::round(x), std::round(box.y + (box.h - h) * 0.5f), w, h};
  SDL_RenderCopyF(renderer_, e.t.tex, nullptr, &dst);
}

bool SdlRenderer::screenshot(const std::filesystem::path& png) {
  Vec2 size = outputSize();
  int w = static_cast<int>(size.x), h = static_cast<int>(size.y);
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!s) return false;
  bool ok =
      SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, s->pixels, s->pitch) == 0;
  if (ok) {
    if (png.has_parent_path()) {
      std::error_code ec;
      std::filesystem::create_directories(png.parent_path(), ec);
    }
    ok = IMG_SavePNG(s, png.string().c_str()) == 0;
  }
  if (!ok) logError("RENDER", "screenshot to " + png.string() + " failed: " + SDL_GetError());
  SDL_FreeSurface(s);
  return ok;
}

void SdlRenderer::present() {
  SDL_RenderPresent(renderer_);
}

}  // namespace engine
