/*
 * Reports an error on stderr and then in a window that waits for the user. ShowError first tries
 * ShowOwnBox, which splits the text into lines, measures them to size the window, paints them
 * above an OK button and runs its own event loop. If that returns false, SDL's simple box is shown
 * instead. The FreeType objects live for one call, and SDL's video is stopped afterwards only if
 * the box started it.
 */
#include "platform/sdl/sdl_message_box.h"

#include <SDL.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <vector>

namespace golvin {

namespace {

// SDL's own box on X11 draws with the server's core fonts picked by character set: Japanese goes
// to a JIS X 0208 font of exactly 12 points, which few servers have, and comes out as rows of
// ASCII stand-ins. This box draws its text itself from a 12-pixel Unicode bitmap font; where the
// font or a window cannot be had, SDL's box is shown instead.
constexpr const char* kBoxFont = "/usr/share/fonts/X11/misc/b12.pcf.gz";
// Sizes are in pixels; a 12-pixel font on 16-pixel lines leaves 4 between them.
constexpr int kLineHeight = 16;
constexpr int kMargin = 16;
constexpr int kButtonWidth = 80;
constexpr int kButtonHeight = 24;

// Splits at newlines, which are not stored. There is always at least one line, so empty text gives
// one empty line.
std::vector<std::vector<char32_t>> Utf8Lines(const std::string& text) {
  std::vector<std::vector<char32_t>> lines(1);
  for (size_t i = 0; i < text.size();) {
    const auto b = static_cast<uint8_t>(text[i]);
    // The lead byte tells how many bytes follow and which of its own bits count. For E3 81 82,
    // extra is 2 and the mask 0x0F, leaving 3; the next two bytes add six bits each, giving
    // 0x3042.
    const int extra = b >= 0xF0 ? 3 : b >= 0xE0 ? 2 : b >= 0xC0 ? 1 : 0;
    char32_t c = extra == 0 ? b : b & (0x3F >> extra);
    size_t n = 1;
    // A sequence cut off by the end of the text stops there; n then holds the bytes used, at least
    // 1, so the outer loop always advances.
    for (; n <= static_cast<size_t>(extra) && i + n < text.size(); ++n)
      c = (c << 6) | (static_cast<uint8_t>(text[i + n]) & 0x3F);
    i += n;
    if (c == '\n') lines.emplace_back();
    else lines.back().push_back(c);
  }
  return lines;
}

// Measures and draws single lines with a borrowed face, which must outlive it. Each Load
// overwrites the face's one glyph slot, so glyph data holds only until the next Load.
class TextBox {
 public:
  explicit TextBox(FT_Face face) : face_(face) {}

  int Width(const std::vector<char32_t>& line) {
    int width = 0;
    for (char32_t c : line)
      if (Load(c)) width += static_cast<int>(face_->glyph->advance.x >> 6);
    return width;
  }
  // Draws the line with its top at y onto 32-bit pixels of the surface.
  void Draw(SDL_Surface* surface, const std::vector<char32_t>& line, int x, int y, uint32_t colour) {
    for (char32_t c : line) {
      if (!Load(c)) continue;
      const FT_Bitmap& bitmap = face_->glyph->bitmap;
      const int left = x + face_->glyph->bitmap_left;
      // bitmap_top counts upwards from the baseline: with y 16 and bitmap_top 9, the first row
      // lands on 17.
      const int top = y + 10 - face_->glyph->bitmap_top;  // 10: the font's ascent
      for (unsigned row = 0; row < bitmap.rows; ++row)
        for (unsigned col = 0; col < bitmap.width; ++col) {
          // One bit per pixel, highest bit first: column 10 is bit 0x20 of byte 1.
          if (!(bitmap.buffer[row * bitmap.pitch + col / 8] & (0x80 >> (col % 8)))) continue;
          const int px = left + static_cast<int>(col), py = top + static_cast<int>(row);
          if (px < 0 || py < 0 || px >= surface->w || py >= surface->h) continue;
          // The pitch is in bytes and may exceed the visible width, so rows are stepped by pitch /
          // 4 pixels.
          static_cast<uint32_t*>(surface->pixels)[py * (surface->pitch / 4) + px] = colour;
        }
      x += static_cast<int>(face_->glyph->advance.x >> 6);
    }
  }

 private:
  // Index 0 means the font lacks the character. The mono target yields the one-bit bitmap that
  // Draw reads.
  bool Load(char32_t c) {
    const FT_UInt index = FT_Get_Char_Index(face_, c);
    return index != 0 && FT_Load_Glyph(face_, index, FT_LOAD_RENDER | FT_LOAD_TARGET_MONO) == 0;
  }
  FT_Face face_;
};

// True when the box was shown and closed.
bool ShowOwnBox(const std::string& caption, const std::string& text) {
  FT_Library library = nullptr;
  if (FT_Init_FreeType(&library) != 0) return false;
  FT_Face face = nullptr;
  if (FT_New_Face(library, kBoxFont, 0, &face) != 0 || FT_Set_Pixel_Sizes(face, 0, 12) != 0) {
    // The face may have opened and only the size been refused, so it is closed only when set.
    if (face) FT_Done_Face(face);
    FT_Done_FreeType(library);
    return false;
  }
  TextBox box(face);
  const auto lines = Utf8Lines(text);
  int textWidth = 0;
  for (const auto& line : lines) textWidth = std::max(textWidth, box.Width(line));
  const int width = std::max(textWidth, kButtonWidth) + 2 * kMargin;
  const int textHeight = static_cast<int>(lines.size()) * kLineHeight;
  // Three lines give 16 + 48 + 16 + 24 + 16 = 120, which puts the button's top at 80.
  const int height = kMargin + textHeight + kMargin + kButtonHeight + kMargin;
  const SDL_Rect button{(width - kButtonWidth) / 2, height - kMargin - kButtonHeight, kButtonWidth, kButtonHeight};

  bool shown = false;
  // Taken before video is started here, so a running game keeps its video when the box closes.
  const bool ownVideo = SDL_WasInit(SDL_INIT_VIDEO) == 0;
  if (!ownVideo || SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) {
    // Only a window someone can see and close: a driver without a screen (offscreen, a bare
    // console) would wait for ever.
    const char* driver = SDL_GetCurrentVideoDriver();
    const bool visible = driver && (SDL_strcmp(driver, "x11") == 0 || SDL_strcmp(driver, "wayland") == 0);
    SDL_Window* window = !visible ? nullptr : SDL_CreateWindow(caption.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width,
                                          height, SDL_WINDOW_SHOWN);
    SDL_Surface* surface = window ? SDL_GetWindowSurface(window) : nullptr;
    // TextBox writes 32-bit pixels, so any other depth is left to SDL's box.
    if (surface && surface->format->BytesPerPixel == 4) {
      // Set before the wait, so a failing wait does not bring up a second box.
      shown = true;
      const uint32_t back = SDL_MapRGB(surface->format, 0xE8, 0xE8, 0xE8);
      const uint32_t ink = SDL_MapRGB(surface->format, 0, 0, 0);
      const uint32_t frame = SDL_MapRGB(surface->format, 0x70, 0x70, 0x70);
      const uint32_t face_ = SDL_MapRGB(surface->format, 0xF8, 0xF8, 0xF8);
      // Repaints everything, as an exposed window may have lost its content. The smaller inner
      // rectangle leaves a one-pixel frame around the button.
      const auto draw = [&] {
        SDL_FillRect(surface, nullptr, back);
        SDL_FillRect(surface, &button, frame);
        const SDL_Rect inner{button.x + 1, button.y + 1, button.w - 2, button.h - 2};
        SDL_FillRect(surface, &inner, face_);
        // Text is written straight into the pixels, which needs the lock; it must be released
        // before the window is updated.
        SDL_LockSurface(surface);
        int y = kMargin;
        for (const auto& line : lines) {
          box.Draw(surface, line, kMargin, y, ink);
          y += kLineHeight;
        }
        const std::vector<char32_t> ok{U'O', U'K'};
        box.Draw(surface, ok, button.x + (button.w - box.Width(ok)) / 2, button.y + (button.h - 12) / 2, ink);
        SDL_UnlockSurface(surface);
        SDL_UpdateWindowSurface(window);
      };
      draw();
      const Uint32 id = SDL_GetWindowID(window);
      // The queue is shared with any other window of the program; those windows' events are taken
      // and dropped here, and the id keeps them from closing the box. Inside the switch a break
      // ends only the switch, hence the flag.
      for (bool open = true; open;) {
        SDL_Event event;
        if (!SDL_WaitEvent(&event)) break;
        switch (event.type) {
          case SDL_QUIT: open = false; break;
          case SDL_WINDOWEVENT:
            if (event.window.windowID != id) break;
            if (event.window.event == SDL_WINDOWEVENT_CLOSE) open = false;
            else if (event.window.event == SDL_WINDOWEVENT_EXPOSED) draw();
            break;
          case SDL_KEYDOWN: {
            const SDL_Keycode key = event.key.keysym.sym;
            if (event.key.windowID == id &&
                (key == SDLK_RETURN || key == SDLK_KP_ENTER || key == SDLK_ESCAPE || key == SDLK_SPACE))
              open = false;
            break;
          }
          case SDL_MOUSEBUTTONUP: {
            const SDL_Point at{event.button.x, event.button.y};
            if (event.button.windowID == id && SDL_PointInRect(&at, &button)) open = false;
            break;
          }
          default: break;
        }
      }
    }
    // The surface belongs to the window and goes with it, so it is not freed separately.
    if (window) SDL_DestroyWindow(window);
    if (ownVideo) SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }
  FT_Done_Face(face);
  FT_Done_FreeType(library);
  return shown;
}

}  // namespace

void SdlMessageBox::ShowError(const std::string& caption, const std::string& text) {
  std::fprintf(stderr, "%s\n", MessageBoxLine(caption, text).c_str());
  // Flushed before the box blocks, so the text is out even while nobody answers it.
  std::fflush(stderr);
  if (ShowOwnBox(caption, MessageBoxText(text))) return;
  SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, caption.c_str(), MessageBoxText(text).c_str(),
                           nullptr);
}

}  // namespace golvin
