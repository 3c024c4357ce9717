// SDL event translation for Input.
#include "engine/input/sdl_input.h"

#include <SDL.h>

#include <string>

#include "engine/log.h"

namespace engine {

namespace {
// Translates SDL events into calls on Input, mapping key, button and axis codes to the engine's
// enums and positions to output pixels. feedSdlEvent() is the way in and drops what must not reach
// Input. Codes without a counterpart become Count, which Input ignores, so the callers need no
// test for them. padArrived() and padLeft() keep the SDL controller open while it is the one
// played with; SDL finds it again by its instance id, so no handle is stored here.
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
    case SDLK_LEFT:
      return Key::Left;
    case SDLK_RIGHT:
      return Key::Right;
    case SDLK_UP:
      return Key::Up;
    case SDLK_DOWN:
      return Key::Down;
    default:
      return Key::Count;
  }
}
PadButton buttonOf(uint8_t b) {
  switch (b) {
    case SDL_CONTROLLER_BUTTON_A:
      return PadButton::A;
    case SDL_CONTROLLER_BUTTON_B:
      return PadButton::B;
    case SDL_CONTROLLER_BUTTON_START:
      return PadButton::Start;
    case SDL_CONTROLLER_BUTTON_DPAD_UP:
      return PadButton::DpadUp;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
      return PadButton::DpadDown;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
      return PadButton::DpadLeft;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
      return PadButton::DpadRight;
    default:
      return PadButton::Count;
  }
}

PadAxis axisOf(uint8_t a) {
  switch (a) {
    case SDL_CONTROLLER_AXIS_LEFTX:
      return PadAxis::LeftX;
    case SDL_CONTROLLER_AXIS_LEFTY:
      return PadAxis::LeftY;
    default:
      return PadAxis::Count;
  }
}

void padArrived(Input& input, int deviceIndex) {
  if (input.padPresent()) return;  // one pad plays; the others stay closed
  SDL_GameController* pad = SDL_GameControllerOpen(deviceIndex);
  if (!pad) {
    logError("INPUT", std::string("cannot open game controller: ") + SDL_GetError());
    return;
  }
  // SDL announces an arrival by device index, which shifts as devices come and go. Later events
  // name the pad by instance id, so that is the id Input remembers.
  input.padAdded(SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad)));
}

void padLeft(Input& input, SDL_JoystickID id) {
  if (!input.isPad(id)) return;
  if (SDL_GameController* pad = SDL_GameControllerFromInstanceID(id)) SDL_GameControllerClose(pad);
  // This must come before the search below, because padArrived() returns at once while a pad is
  // present. A candidate that fails to open leaves none present, and the loop tries the next.
  input.padRemoved(id);
  // A pad still plugged in takes over, so a second player need not plug theirs in again.
  for (int i = 0; i < SDL_NumJoysticks() && !input.padPresent(); ++i)
    if (SDL_IsGameController(i) && SDL_JoystickGetDeviceInstanceID(i) != id) padArrived(input, i);
}

}  // namespace

void feedSdlEvent(Input& input, const SDL_Event& e, Vec2 windowSize, Vec2 outputSize) {
  // High-DPI windows have more output pixels than window points.
  float sx = windowSize.x > 0 ? outputSize.x / windowSize.x : 1;
  // A window 800 points wide with 1600 output pixels scales by 2, so a mouse at 100 lands on 200.
  // A window size of zero falls back to 1 instead of dividing by it.
  float sy = windowSize.y > 0 ? outputSize.y / windowSize.y : 1;
  switch (e.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      // Other buttons are dropped here, so a right click cannot take the pointer and block the
      // left one.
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
      // Finger positions are fractions of the window, so they skip sx and sy: 0.5 across a 1920
      // pixel output is 960.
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
    case SDL_CONTROLLERDEVICEADDED:
      padArrived(input, e.cdevice.which);
      return;
    case SDL_CONTROLLERDEVICEREMOVED:
      padLeft(input, e.cdevice.which);
      return;
    case SDL_CONTROLLERAXISMOTION:
      // SDL's axis range is -32768 to 32767, so the lowest value divides to just under -1, and
      // padAxis() clamps it.
      if (input.isPad(e.caxis.which))
        input.padAxis(axisOf(e.caxis.axis), static_cast<float>(e.caxis.value) / 32767.f);
      return;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
      if (!input.isPad(e.cbutton.which)) return;
      if (e.type == SDL_CONTROLLERBUTTONDOWN)
        input.padButtonDown(buttonOf(e.cbutton.button));
      else
        input.padButtonUp(buttonOf(e.cbutton.button));
      return;
    case SDL_WINDOWEVENT:
      // Without this, a button let go while another window has the focus could leave the pointer
      // held, and press() would refuse every later press.
      if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) input.releasePointer();
      return;
    default:
      return;
  }
}

}  // namespace engine
