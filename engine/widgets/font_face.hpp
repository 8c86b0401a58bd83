#pragma once
// The inside of a cached Font, for the engine's own sources: it includes the
// TrueType library's header, which the game must not see.

#include <SDL_ttf.h>

namespace engine {

class Font {
 public:
  Font(TTF_Font* handle, int outlineWidth) : handle_(handle), outlineWidth_(outlineWidth) {}
  ~Font() { TTF_CloseFont(handle_); }
  Font(const Font&) = delete;
  Font& operator=(const Font&) = delete;

  TTF_Font* handle() const { return handle_; }
  int outlineWidth() const { return outlineWidth_; }

 private:
  TTF_Font* handle_;
  int outlineWidth_;
};

}  // namespace engine
