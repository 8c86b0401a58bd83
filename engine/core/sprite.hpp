#pragma once
// A node that shows a picture: one frame of a texture, tinted by the node's
// colour and opacity. A sprite without picture draws nothing; its picture
// can be replaced at any time. Anchor (0.5, 0.5) by default.
//
// Pictures from the texture cache come as TextureFrame: the sprite then
// shares ownership of the texture, so removing unused textures from the
// cache never frees one a sprite still shows. Plain texture pointers stay
// the caller's to keep alive.

#include <memory>
#include <string>

#include "engine/core/node.hpp"
#include "engine/core/sprite_frame.hpp"
#include "engine/render/texture_cache.hpp"

namespace engine {

class Sprite : public Node {
 public:
  Sprite();

  // No picture.
  static std::unique_ptr<Sprite> create();
  // All of `texture`; nullptr gives a sprite without picture.
  static std::unique_ptr<Sprite> create(const Texture* texture);
  static std::unique_ptr<Sprite> create(const SpriteFrame& frame);
  static std::unique_ptr<Sprite> create(const TextureFrame& picture);

  // Shows all of `texture` and takes its size as content size; nullptr
  // removes the picture and keeps the content size.
  void setTexture(const Texture* texture);
  // Shows `frame` and takes its logical size as content size.
  void setFrame(const SpriteFrame& frame);
  // Shows a cached picture, trimmed margins and all, and holds its texture.
  void setPicture(const TextureFrame& picture);
  const SpriteFrame& frame() const { return frame_; }
  const Texture* texture() const { return frame_.texture; }
  // The file name of the cached picture shown; empty for other textures.
  const std::string& pictureName() const { return pictureName_; }
  NodeDetails details() const override { return {pictureName_, std::nullopt}; }

  BlendMode blendMode() const { return blend_; }
  void setBlendMode(BlendMode blend) { blend_ = blend; }

 protected:
  void draw(DrawContext& context, const AffineTransform& nodeToWorld) override;

 private:
  SpriteFrame frame_;
  std::shared_ptr<const Texture> heldTexture_;
  std::string pictureName_;
  BlendMode blend_ = BlendMode::Alpha;
};

}  // namespace engine
