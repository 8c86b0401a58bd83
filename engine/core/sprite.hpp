#pragma once
// A node that shows a picture: one frame of a texture, tinted by the node's
// colour and opacity. A sprite without picture draws nothing; its picture
// can be replaced at any time. Anchor (0.5, 0.5) by default.

#include <memory>

#include "engine/core/node.hpp"
#include "engine/core/sprite_frame.hpp"

namespace engine {

class Sprite : public Node {
 public:
  Sprite();

  // No picture.
  static std::unique_ptr<Sprite> create();
  // All of `texture`; nullptr gives a sprite without picture.
  static std::unique_ptr<Sprite> create(const Texture* texture);
  static std::unique_ptr<Sprite> create(const SpriteFrame& frame);

  // Shows all of `texture` and takes its size as content size; nullptr
  // removes the picture and keeps the content size.
  void setTexture(const Texture* texture);
  // Shows `frame` and takes its logical size as content size.
  void setFrame(const SpriteFrame& frame);
  const SpriteFrame& frame() const { return frame_; }
  const Texture* texture() const { return frame_.texture; }

  BlendMode blendMode() const { return blend_; }
  void setBlendMode(BlendMode blend) { blend_ = blend; }

 protected:
  void draw(DrawContext& context, const AffineTransform& nodeToWorld) override;

 private:
  SpriteFrame frame_;
  BlendMode blend_ = BlendMode::Alpha;
};

}  // namespace engine
