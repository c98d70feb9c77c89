#include "platform/sdl/sdl_message_box.h"

#include <SDL.h>

#include <cstdio>

namespace golvin {

void SdlMessageBox::ShowError(const std::string& caption, const std::string& text) {
  std::fprintf(stderr, "%s\n", MessageBoxLine(caption, text).c_str());
  std::fflush(stderr);
  SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, caption.c_str(), MessageBoxText(text).c_str(),
                           nullptr);
}

}  // namespace golvin
