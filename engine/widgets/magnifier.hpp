#pragma once
// A round magnifying glass: a disc that shows another node's subtree, as
// the screen shows it, enlarged about a point in world space, with a rim
// and a cross marking that point.
//
// look() draws the subtree into the glass's own off-screen picture; call it
// from game code (a timer), never from inside a draw. The glass itself draws
// that picture as a disc of `radius` design points around its position
// (anchor (0.5, 0.5)); it never takes input.

#include <memory>

#include "engine/core/geometry.hpp"
#include "engine/core/node.hpp"
#include "engine/render/render_texture.hpp"

namespace engine {

class Magnifier : public Node {
 public:
  // nullptr when the off-screen picture cannot be made. `pixelsAcross` is
  // the picture's width and height.
  static std::unique_ptr<Magnifier> create(Renderer& renderer, float radius, int pixelsAcross);

  Magnifier(std::unique_ptr<RenderTexture> picture, float radius);

  float radius() const { return radius_; }
  // Shows `source` enlarged `zoom` times about `worldPoint`.
  void look(Node& source, Vec2 worldPoint, float zoom);
  // The world point and zoom of the last look.
  Vec2 lookedAt() const { return lookedAt_; }
  float zoom() const { return zoom_; }
  // What the glass shows, straight alpha (for tests and screenshots).
  Image readPicture() { return picture_->readPixels(); }

 protected:
  void draw(DrawContext& context, const AffineTransform& nodeToWorld) override;

 private:
  void drawLens(DrawContext& context, const AffineTransform& nodeToWorld);
  void drawRim(DrawContext& context, const AffineTransform& nodeToWorld);
  void drawCross(DrawContext& context, const AffineTransform& nodeToWorld);

  std::unique_ptr<RenderTexture> picture_;
  float radius_;
  Vec2 lookedAt_;
  float zoom_ = 1.0f;
};

}  // namespace engine
