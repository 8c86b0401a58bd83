#pragma once
// How much of its target a drawing covers, in pixels: the renderers count
// the area they draw each frame (RenderStats), and the frame start cache
// weighs whether a kept picture is worth its copy. Each triangle counts
// the part of it inside `bounds` (the target, narrowed by the clip);
// overlapping triangles count twice, as each is drawn.

#include <SDL.h>

#include <span>

namespace engine {

// The area of the triangles (three indices each) inside `bounds`.
double drawnArea(std::span<const SDL_Vertex> vertices, std::span<const int> indices, const SDL_Rect& bounds);

}  // namespace engine
