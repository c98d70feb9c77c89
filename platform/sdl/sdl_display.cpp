/*
 * Opens one SDL window with its renderer, shows 16-bit frames in it and turns SDL's events into
 * input state and callbacks. ShowWindow and ShowFullScreen both go through EnsureWindow, which
 * starts SDL's video on first use; before that, Present and PumpEvents return at once and a
 * caption is only stored. PumpEvents empties the event queue into the shared input object and then
 * samples the joystick. Close releases everything and nulls the pointers, so a later show call
 * starts afresh.
 */
#include "platform/sdl/sdl_display.h"

#include <algorithm>
#include <cstring>

#include "platform/exceptions.h"
#include "platform/key_names.h"
#include "platform/sdl/sdl_video_driver.h"

namespace golvin {
namespace {

// SDL_GetError gives the latest failure's text, so call this before another SDL call can replace
// it.
[[noreturn]] void RaiseDisplayError(const char* what) {
  throw Exception(std::string("DirectDraw Error\r(") + what + ": " + SDL_GetError() + ")");
}

}  // namespace

SdlDisplay::~SdlDisplay() { Close(); }

// The size counts only for the call that creates the window; later calls return at once, and
// failures throw.
void SdlDisplay::EnsureWindow(int width, int height) {
  if (window_) return;
  if (!videoStarted_) {
    // Leave the screen saver as the system has it; the drawing object switches it off itself.
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
    // SDL reads the scale hint when a texture is created and the vsync hint when a renderer is, so
    // both must be set before either exists.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "0");
    SDL_SetHint(SDL_HINT_RENDER_VSYNC, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_JOYSTICK) != 0) RaiseDisplayError("SDL_Init");
    // Set before the driver check, so that Close still shuts the subsystems down when the check
    // throws.
    videoStarted_ = true;
    if (SdlVideoDriverShowsNothing()) {
      // SDL_Init succeeded here and left no error text, so one is supplied for the exception.
      SDL_SetError("no display to open a window on");
      RaiseDisplayError("SDL_Init");
    }
    // A joystick plugged in before the start is there at once: the input object, made before the
    // first event pump, looks for it only when it is created.
    if (SDL_NumJoysticks() > 0) joystick_ = SDL_JoystickOpen(0);
    UpdateJoystick();
  }
  window_ = SDL_CreateWindow(caption_.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width,
                             height, 0);
  if (!window_) RaiseDisplayError("SDL_CreateWindow");
  // Software rendering is the fallback; only when both fail is it an error.
  renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED);
  if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
  if (!renderer_) RaiseDisplayError("SDL_CreateRenderer");
}

// A logical size of 0 by 0 turns canvas scaling off, so Present's rectangle counts in window
// pixels again. Centring follows the resize because it depends on the new size.
void SdlDisplay::ShowWindow(int clientWidth, int clientHeight) {
  EnsureWindow(clientWidth, clientHeight);
  SDL_SetWindowFullscreen(window_, 0);
  SDL_RenderSetLogicalSize(renderer_, 0, 0);
  SDL_SetWindowSize(window_, clientWidth, clientHeight);
  SDL_SetWindowPosition(window_, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
  SDL_ShowWindow(window_);
  SDL_RaiseWindow(window_);
}

// From here on Present's rectangle is in canvas units. A 320x240 canvas on a 1920x1080 desktop is
// scaled by 4.5 to 1440x1080, with bars of 240 pixels left and right.
bool SdlDisplay::ShowFullScreen(int canvasWidth, int canvasHeight) {
  EnsureWindow(canvasWidth, canvasHeight);
  if (SDL_SetWindowFullscreen(window_, SDL_WINDOW_FULLSCREEN_DESKTOP) != 0) return false;
  if (SDL_RenderSetLogicalSize(renderer_, canvasWidth, canvasHeight) != 0) return false;
  SDL_ShowWindow(window_);
  SDL_RaiseWindow(window_);
  return true;
}

void SdlDisplay::SetCaption(const std::string& utf8Caption) {
  caption_ = utf8Caption;
  if (window_) SDL_SetWindowTitle(window_, caption_.c_str());
}

void SdlDisplay::Present(const uint16_t* pixels, int width, int height, int strideBytes,
                         const Rect& dest) {
  if (!renderer_ || !pixels || width <= 0 || height <= 0) return;
  // The texture is reused from frame to frame and made anew only when the frame size changes.
  if (!texture_ || textureWidth_ != width || textureHeight_ != height) {
    if (texture_) SDL_DestroyTexture(texture_);
    texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGB565, SDL_TEXTUREACCESS_STREAMING,
                                 width, height);
    if (!texture_) RaiseDisplayError("SDL_CreateTexture");
    textureWidth_ = width;
    textureHeight_ = height;
  }
  SDL_UpdateTexture(texture_, nullptr, pixels, strideBytes);
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  // The back buffer's content is undefined after a present, and the rectangle may not cover it
  // all, so each frame starts from black.
  SDL_RenderClear(renderer_);
  const SDL_Rect to{dest.Left, dest.Top, dest.Width(), dest.Height()};
  SDL_RenderCopy(renderer_, texture_, nullptr, &to);
  SDL_RenderPresent(renderer_);
}

void SdlDisplay::SetActive(bool active) {
  // Losing the focus and being minimized can arrive as two events; the second changes nothing.
  if (active == active_) return;
  active_ = active;
  input_.SetActive(active);
  // The mouse cursor is hidden over the game while it has the focus.
  SDL_ShowCursor(active ? SDL_DISABLE : SDL_ENABLE);
}

void SdlDisplay::PumpEvents(const DisplayEvents& events) {
  if (!videoStarted_) return;
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    switch (e.type) {
      case SDL_QUIT:
        if (events.CloseRequested) events.CloseRequested();
        break;
      case SDL_WINDOWEVENT:
        if (e.window.event == SDL_WINDOWEVENT_CLOSE) {
          if (events.CloseRequested) events.CloseRequested();
        } else if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) {
          SetActive(true);
        } else if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST ||
                   e.window.event == SDL_WINDOWEVENT_MINIMIZED) {
          SetActive(false);
        }
        break;
      case SDL_KEYDOWN:
      case SDL_KEYUP: {
        const int virtualKey = VirtualKeyFromName(SDL_GetKeyName(e.key.keysym.sym));
        if (virtualKey == 0) break;
        const bool down = e.type == SDL_KEYDOWN;
        input_.SetKey(virtualKey, down);
        // A held key repeats its down event, but the callback runs once per press.
        if (down && !e.key.repeat && events.KeyDown)
          events.KeyDown(virtualKey, (e.key.keysym.mod & KMOD_ALT) != 0);
        break;
      }
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP:
        if (e.button.button == SDL_BUTTON_LEFT || e.button.button == SDL_BUTTON_RIGHT)
          input_.SetMouseButton(e.button.button == SDL_BUTTON_LEFT ? 0 : 1, e.type == SDL_MOUSEBUTTONDOWN);
        break;
      case SDL_JOYDEVICEADDED:
        // Here "which" is a device index, while in the removal event it is an instance id. One
        // joystick is kept; others are ignored while it is open.
        if (!joystick_) joystick_ = SDL_JoystickOpen(e.jdevice.which);
        break;
      case SDL_JOYDEVICEREMOVED:
        if (joystick_ && SDL_JoystickInstanceID(joystick_) == e.jdevice.which) {
          SDL_JoystickClose(joystick_);
          joystick_ = nullptr;
        }
        break;
      default:
        break;
    }
  }
  // Polling has already refreshed SDL's joystick state, so one sample after the loop replaces
  // handling axis and button events.
  UpdateJoystick();
}

void SdlDisplay::UpdateJoystick() {
  if (!joystick_) {
    input_.SetJoystick(false, 32767, 32767, 0);
    return;
  }
  // SDL's axes run from -32768 to 32767; the poll expects 0 to 65535.
  const auto axis = [this](int i) {
    // -32768 becomes 0, 0 becomes 32768 and 32767 becomes 65535.
    return static_cast<uint32_t>(static_cast<int>(SDL_JoystickGetAxis(joystick_, i)) + 32768);
  };
  uint32_t buttons = 0;
  // The mask has 32 bits, one per button: buttons 0 and 2 held give 5.
  const int count = std::min(SDL_JoystickNumButtons(joystick_), 32);
  for (int i = 0; i < count; ++i) {
    if (SDL_JoystickGetButton(joystick_, i)) buttons |= 1u << i;
  }
  // A missing axis reads as centred.
  input_.SetJoystick(true, SDL_JoystickNumAxes(joystick_) > 0 ? axis(0) : 32767,
                     SDL_JoystickNumAxes(joystick_) > 1 ? axis(1) : 32767, buttons);
}

void SdlDisplay::WaitEvent(int timeoutMs) {
  // With a null event SDL leaves the event in the queue, where PumpEvents finds it.
  if (videoStarted_) SDL_WaitEventTimeout(nullptr, timeoutMs);
  else SDL_Delay(static_cast<Uint32>(timeoutMs));
}

void SdlDisplay::SetScreenSaverEnabled(bool enabled) {
  if (!videoStarted_) return;
  if (enabled) SDL_EnableScreenSaver();
  else SDL_DisableScreenSaver();
}

bool SdlDisplay::ScreenSaverEnabled() { return videoStarted_ && SDL_IsScreenSaverEnabled(); }

// The order matters: destroying a renderer also frees its textures, so the texture goes first, and
// the window outlives its renderer. Calling it twice is harmless, as the destructor may do after
// an explicit Close.
void SdlDisplay::Close() {
  if (joystick_) SDL_JoystickClose(joystick_);
  joystick_ = nullptr;
  if (texture_) SDL_DestroyTexture(texture_);
  texture_ = nullptr;
  if (renderer_) SDL_DestroyRenderer(renderer_);
  renderer_ = nullptr;
  if (window_) SDL_DestroyWindow(window_);
  window_ = nullptr;
  if (videoStarted_) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_JOYSTICK);
  videoStarted_ = false;
}

}  // namespace golvin
