#pragma once
// What a node draws with: the renderer of the current target, the mapping
// from world space (design points) to that target's pixels, and the clip
// stack. Nodes hand over vertices in their own node space; the context
// moves them into target pixels and submits those that can change a pixel
// of the target inside the clip (draw_culling.hpp). The target must stay
// the same while the context draws.

#include <optional>
#include <span>
#include <vector>

#include "engine/core/geometry.hpp"
#include "engine/render/renderer.hpp"

namespace engine {

class DrawContext {
 public:
  DrawContext(Renderer& renderer, const AffineTransform& worldToTarget);

  Renderer& renderer() { return renderer_; }
  const AffineTransform& worldToTarget() const { return worldToTarget_; }

  // Triangles whose positions are in node space; `texture` may be nullptr
  // for plain colour.
  void drawTriangles(const Texture* texture, BlendMode blend, std::span<const Vertex> nodeVertices,
                     std::span<const int> indices, const AffineTransform& nodeToWorld);
  // A rectangle in node space showing `uv` of the texture (0..1, origin at
  // the texture's top left), every corner in `colour`.
  void drawQuad(const Texture* texture, BlendMode blend, const Rect& nodeRect, const Rect& uv, Color4B colour,
                const AffineTransform& nodeToWorld);

  // Clips everything drawn until the matching popClip to the pixel box
  // around `nodeRect`, inside any clip already in force.
  void pushClip(const Rect& nodeRect, const AffineTransform& nodeToWorld);
  void popClip();

 private:
  Renderer& renderer_;
  AffineTransform worldToTarget_;
  Rect targetBounds_;
  std::vector<Rect> clips_;
  std::vector<Vertex> scratch_;
};

}  // namespace engine
