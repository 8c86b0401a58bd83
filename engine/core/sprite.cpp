/*
 * Reduces each kind of picture source to one frame, which draw turns into a single textured quad.
 * Non-null textures and cached pictures both pass through setFrame, where the content size is
 * taken from the picture. The frame's texture pointer is only borrowed; for a cached picture, a
 * shared pointer beside it keeps the texture alive. Removing the picture clears both.
 */
#include "engine/core/sprite.hpp"

#include <ostream>

#include "engine/core/draw_context.hpp"

namespace engine {

SpriteFrame SpriteFrame::whole(const Texture& texture) {
  const auto width = static_cast<float>(texture.pixelWidth());
  const auto height = static_cast<float>(texture.pixelHeight());
  return {&texture, Rect{0, 0, width, height}, Vec2{}, Size{width, height}};
}

std::ostream& operator<<(std::ostream& out, const SpriteFrame& frame) {
  out << "frame " << frame.pixelRect << " at " << frame.offset << " in " << frame.logicalSize;
  if (frame.pixelScale != 1.0f) out << " drawn " << frame.pixelScale << " x";
  return out << (frame.texture != nullptr ? "" : " (no texture)");
}

Sprite::Sprite() { setAnchorPoint({0.5f, 0.5f}); }

std::unique_ptr<Sprite> Sprite::create() { return std::make_unique<Sprite>(); }

std::unique_ptr<Sprite> Sprite::create(const Texture* texture) {
  auto sprite = create();
  sprite->setTexture(texture);
  return sprite;
}

std::unique_ptr<Sprite> Sprite::create(const SpriteFrame& frame) {
  auto sprite = create();
  sprite->setFrame(frame);
  return sprite;
}

std::unique_ptr<Sprite> Sprite::create(const TextureFrame& picture) {
  auto sprite = create();
  sprite->setPicture(picture);
  return sprite;
}

void Sprite::setTexture(const Texture* texture) {
  if (texture == nullptr) {
    frame_ = SpriteFrame{};
    heldTexture_.reset();
    pictureName_.clear();
    return;
  }
  setFrame(SpriteFrame::whole(*texture));
}

void Sprite::setFrame(const SpriteFrame& frame) {
  frame_ = frame;
  heldTexture_.reset();
  pictureName_.clear();
  setContentSize(frame.logicalSize);
}

void Sprite::setPicture(const TextureFrame& picture) {
  if (picture.texture == nullptr) {
    setTexture(nullptr);
    return;
  }
  SpriteFrame frame = SpriteFrame::whole(*picture.texture);
  frame.offset = picture.frame.origin;
  frame.logicalSize = picture.logicalSize;
  frame.pixelScale = picture.pixelScale;
  setFrame(frame);
  // These two come after setFrame, which resets them; set earlier, the hold on the texture and the
  // name would be lost.
  heldTexture_ = picture.texture;
  pictureName_ = picture.name;
}

void Sprite::draw(DrawContext& context, const AffineTransform& nodeToWorld) {
  if (!frame_.hasPicture()) {
    return;
  }
  const auto textureWidth = static_cast<float>(frame_.texture->pixelWidth());
  const auto textureHeight = static_cast<float>(frame_.texture->pixelHeight());
  const Rect& pixels = frame_.pixelRect;
  // Pixels become fractions of the texture: x 50 and width 100 in a texture 200 wide give 0.25 and
  // 0.5.
  const Rect uv{pixels.minX() / textureWidth, pixels.minY() / textureHeight, pixels.size.width / textureWidth,
                pixels.size.height / textureHeight};
  // Only the size is scaled, as the offset is already in points: 50 x 40 pixels at pixelScale 2
  // cover 100 x 80 points.
  const Rect picture{frame_.offset.x, frame_.offset.y, pixels.size.width * frame_.pixelScale,
                     pixels.size.height * frame_.pixelScale};
  context.drawQuad(frame_.texture, blend_, picture, uv, vertexColor(), nodeToWorld);
}

}  // namespace engine
