#include "app/display_area.hpp"

#include <SDL.h>

#include <cstdlib>

#include "engine/platform/sdl_platform.hpp"

namespace gem::app {

PixelSize usableDisplayArea() {
  // Ask the video driver the window will open on.
  if (const char* driver = engine::defaultVideoDriver(std::getenv)) {
    SDL_SetHint(SDL_HINT_VIDEODRIVER, driver);
  }
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    return {};
  }
  SDL_Rect bounds{};
  const bool known = SDL_GetDisplayUsableBounds(0, &bounds) == 0;
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
  return known ? PixelSize{bounds.w, bounds.h} : PixelSize{};
}

}  // namespace gem::app
