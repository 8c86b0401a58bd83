#include "engine/core/draw_context.hpp"

#include "engine/core/draw_culling.hpp"
#include "engine/services/log.hpp"

namespace engine {

DrawContext::DrawContext(Renderer& renderer, const AffineTransform& worldToTarget)
    : renderer_(renderer), worldToTarget_(worldToTarget) {
  const Size target = renderer.targetSize();
  targetBounds_ = Rect(0, 0, target.width, target.height);
}

void DrawContext::drawTriangles(const Texture* texture, BlendMode blend, std::span<const Vertex> nodeVertices,
                                std::span<const int> indices, const AffineTransform& nodeToWorld) {
  const AffineTransform nodeToTarget = worldToTarget_ * nodeToWorld;
  scratch_.assign(nodeVertices.begin(), nodeVertices.end());
  for (Vertex& vertex : scratch_) {
    vertex.position = nodeToTarget.apply(vertex.position);
  }
  if (!mayCoverPixels(scratch_, blend, clips_.empty() ? targetBounds_ : clips_.back())) return;
  renderer_.submit(texture, blend, scratch_, indices);
}

void DrawContext::drawQuad(const Texture* texture, BlendMode blend, const Rect& nodeRect, const Rect& uv,
                           Color4B colour, const AffineTransform& nodeToWorld) {
  // Node space is y up, texture space y down: the bottom edge of the
  // rectangle shows the bottom row of the uv box. The corners start at the
  // top left and go clockwise on the screen: SDL's software renderer draws
  // an unturned quad in that order as one exact copy, while from the bottom
  // left it rasterises two triangles whose texture mapping drifts apart on
  // large stretched pictures (a visible diagonal seam).
  const Vertex corners[] = {
      {{nodeRect.minX(), nodeRect.maxY()}, {uv.minX(), uv.minY()}, colour},
      {{nodeRect.maxX(), nodeRect.maxY()}, {uv.maxX(), uv.minY()}, colour},
      {{nodeRect.maxX(), nodeRect.minY()}, {uv.maxX(), uv.maxY()}, colour},
      {{nodeRect.minX(), nodeRect.minY()}, {uv.minX(), uv.maxY()}, colour},
  };
  static constexpr int kQuadIndices[] = {0, 1, 2, 0, 2, 3};
  drawTriangles(texture, blend, corners, kQuadIndices, nodeToWorld);
}

void DrawContext::pushClip(const Rect& nodeRect, const AffineTransform& nodeToWorld) {
  Rect pixels = (worldToTarget_ * nodeToWorld).apply(nodeRect);
  if (!clips_.empty()) {
    pixels = pixels.intersection(clips_.back());
  }
  clips_.push_back(pixels);
  renderer_.setClip(pixels);
}

void DrawContext::popClip() {
  if (clips_.empty()) {
    log("popClip without a matching pushClip");
    return;
  }
  clips_.pop_back();
  renderer_.setClip(clips_.empty() ? std::nullopt : std::optional<Rect>(clips_.back()));
}

}  // namespace engine
