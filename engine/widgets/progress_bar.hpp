#pragma once
// A bar that shows a share of a picture: the picture is cropped to the part
// that the percentage uncovers, never stretched.
//
// The midpoint (0..1 each way, a fraction of the picture) is where the bar
// grows from; the change rate says which ways it grows: (1, 0) across only,
// (0, 1) up and down only, (1, 1) both. Along a way that does not change the
// whole picture shows. Midpoint (0, y) with change rate (1, 0) fills from the
// left edge to the right; (0.5, 0) with (0, 1) from the bottom up.
//
// The content size is the picture's logical size (trimmed margins
// included); anchor (0.5, 0.5). progressTo drives it through
// ProgressDisplay. The bar's colour and opacity tint the picture, on top of
// the tint of the sprite it was made from.

#include <memory>

#include "engine/core/node.hpp"
#include "engine/core/progress_display.hpp"
#include "engine/core/sprite.hpp"
#include "engine/render/texture_cache.hpp"

namespace engine {

class ProgressBar : public Node, public ProgressDisplay {
 public:
  // Shows a picture from the texture cache.
  static std::unique_ptr<ProgressBar> create(const TextureFrame& picture);
  // Shows the sprite's picture; the bar keeps the sprite (it is not a child).
  static std::unique_ptr<ProgressBar> create(std::unique_ptr<Sprite> sprite);

  explicit ProgressBar(std::unique_ptr<Sprite> sprite);

  // 0..100; values outside are clamped and NaN counts as 0.
  float percentage() const override { return percentage_; }
  void setPercentage(float percent) override;

  Vec2 midpoint() const { return midpoint_; }
  // Each coordinate is clamped to 0..1 (NaN counts as 0).
  void setMidpoint(Vec2 midpoint);
  Vec2 changeRate() const { return changeRate_; }
  // Each coordinate is clamped to 0..1 (NaN counts as 0).
  void setChangeRate(Vec2 rate);

  const Sprite& sprite() const { return *sprite_; }
  NodeDetails details() const override { return sprite_->details(); }

  // The part of the logical picture shown now, in node space (before the
  // trimmed margins are cut off).
  Rect visibleRect() const;

 protected:
  void draw(DrawContext& context, const AffineTransform& nodeToWorld) override;

 private:
  Color4B tint() const;

  std::unique_ptr<Sprite> sprite_;
  float percentage_ = 0.0f;
  Vec2 midpoint_{0.5f, 0.5f};
  Vec2 changeRate_{1.0f, 1.0f};
};

}  // namespace engine
