// An empty SDL window drawn at 60 fps, as the game opens its own: the baseline the game's
// resident memory is measured against. Prints VmRSS at the end.
// With --draw it also draws one small blended texture both ways the game does (copy and
// geometry), so the driver's own cost of drawing anything shows apart from the game's.
//   bowrider_empty_window [--seconds S] [--audio] [--draw] [--window WxH]
#include <SDL.h>
#include <SDL_mixer.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>

namespace {
void printMemory() {
  std::ifstream status("/proc/self/status");
  std::string out = "MEMORY: empty window";
  for (std::string l; std::getline(status, l);)
    if (l.rfind("VmRSS:", 0) == 0 || l.rfind("VmHWM:", 0) == 0) {
      size_t at = l.find_first_not_of(" \t", 6);
      out += " " + l.substr(0, 5) + "=" + (at == std::string::npos ? "" : l.substr(at));
    }
  std::fprintf(stderr, "%s\n", out.c_str());
}
}  // namespace

int main(int argc, char** argv) {
  double seconds = 4;
  bool audio = false;
  bool draw = false;
  int w = 1280, h = 720;
  for (int i = 1; i < argc; ++i) {
    if (!std::strcmp(argv[i], "--seconds") && i + 1 < argc) {
      seconds = std::atof(argv[++i]);
    } else if (!std::strcmp(argv[i], "--audio")) {
      audio = true;
    } else if (!std::strcmp(argv[i], "--draw")) {
      draw = true;
    } else if (!std::strcmp(argv[i], "--window") && i + 1 < argc) {
      if (std::sscanf(argv[++i], "%dx%d", &w, &h) != 2) return 2;
    } else {
      std::fprintf(
          stderr, "usage: bowrider_empty_window [--seconds S] [--audio] [--draw] [--window WxH]\n");
      return 2;
    }
  }
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    std::fprintf(stderr, "EMPTY: SDL_Init: %s\n", SDL_GetError());
    return 1;
  }
  // The same window, renderer and (when asked) sound device the game opens.
  if (audio &&
      (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0 || Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0))
    std::fprintf(stderr, "EMPTY: no sound device: %s\n", SDL_GetError());
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
  SDL_Window* window = SDL_CreateWindow("empty", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w,
                                        h, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  SDL_Renderer* renderer =
      window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED) : nullptr;
  if (!renderer) {
    std::fprintf(stderr, "EMPTY: no window: %s\n", SDL_GetError());
    return 1;
  }
  SDL_Texture* tex = nullptr;
  if (draw) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_ABGR8888);
    if (s) {
      SDL_FillRect(s, nullptr, 0x80ff8040u);
      tex = SDL_CreateTextureFromSurface(renderer, s);
      SDL_FreeSurface(s);
    }
  }
  const Uint64 start = SDL_GetTicks64();
  while (static_cast<double>(SDL_GetTicks64() - start) < seconds * 1000) {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
    }
    SDL_SetRenderDrawColor(renderer, 0x1b, 0x2a, 0x41, 255);
    SDL_RenderClear(renderer);
    if (tex) {
      SDL_FRect dst{100, 100, 300, 200};
      SDL_SetTextureAlphaMod(tex, 200);
      SDL_RenderCopyExF(renderer, tex, nullptr, &dst, 10, nullptr, SDL_FLIP_NONE);
      SDL_Vertex v[3] = {{{500, 100}, {255, 255, 255, 200}, {0, 0}},
                         {{700, 100}, {255, 255, 255, 200}, {1, 0}},
                         {{600, 300}, {255, 255, 255, 200}, {1, 1}}};
      SDL_RenderGeometry(renderer, tex, v, 3, nullptr, 0);
      SDL_SetRenderDrawColor(renderer, 255, 255, 255, 128);
      SDL_FRect r{800, 100, 100, 100};
      SDL_RenderFillRectF(renderer, &r);
    }
    SDL_RenderPresent(renderer);
    SDL_Delay(16);
  }
  printMemory();
  if (tex) SDL_DestroyTexture(tex);
  SDL_DestroyRenderer(renderer);
  SDL_DestroyWindow(window);
  if (audio) Mix_CloseAudio();
  SDL_Quit();
  return 0;
}
