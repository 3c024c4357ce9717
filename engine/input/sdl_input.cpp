// SDL event translation for Input.
#include "engine/input/sdl_input.h"

#include <SDL.h>

namespace engine {

namespace {
Key keyOf(SDL_Keycode sym) {
  switch (sym) {
    case SDLK_ESCAPE:
    case SDLK_AC_BACK:  // Android's back button
      return Key::Escape;
    case SDLK_SPACE:
      return Key::Space;
    case SDLK_F11:
      return Key::F11;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
      return Key::Return;
    case SDLK_r:
      return Key::R;
    case SDLK_p:
      return Key::P;
    case SDLK_0:
    case SDLK_KP_0:
      return Key::Num0;
    default:
      return Key::Count;
  }
}
}  // namespace

void feedSdlEvent(Input& input, const SDL_Event& e, Vec2 windowSize, Vec2 outputSize) {
  // High-DPI windows have more output pixels than window points.
  float sx = windowSize.x > 0 ? outputSize.x / windowSize.x : 1;
  float sy = windowSize.y > 0 ? outputSize.y / windowSize.y : 1;
  switch (e.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) return;
      Vec2 p{static_cast<float>(e.button.x) * sx, static_cast<float>(e.button.y) * sy};
      if (e.type == SDL_MOUSEBUTTONDOWN)
        input.mouseDown(p);
      else
        input.mouseUp(p);
      return;
    }
    case SDL_MOUSEMOTION:
      if (e.motion.which == SDL_TOUCH_MOUSEID) return;
      input.mouseMove({static_cast<float>(e.motion.x) * sx, static_cast<float>(e.motion.y) * sy});
      return;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      if (e.tfinger.touchId == SDL_MOUSE_TOUCHID) return;  // touches made up from the mouse
      Vec2 p{e.tfinger.x * outputSize.x, e.tfinger.y * outputSize.y};
      int64_t finger = e.tfinger.fingerId;
      if (e.type == SDL_FINGERDOWN)
        input.touchDown(finger, p);
      else if (e.type == SDL_FINGERMOTION)
        input.touchMove(finger, p);
      else
        input.touchUp(finger, p);
      return;
    }
    case SDL_KEYDOWN:
      if (!e.key.repeat) input.keyDown(keyOf(e.key.keysym.sym));
      return;
    case SDL_KEYUP:
      input.keyUp(keyOf(e.key.keysym.sym));
      return;
    case SDL_WINDOWEVENT:
      if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) input.releasePointer();
      return;
    default:
      return;
  }
}

}  // namespace engine
