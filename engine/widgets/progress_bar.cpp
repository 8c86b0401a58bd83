#include "engine/widgets/progress_bar.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/draw_context.hpp"
#include "engine/services/log.hpp"

namespace engine {
namespace {

float clampedUnit(float value) { return std::isnan(value) ? 0.0f : std::clamp(value, 0.0f, 1.0f); }

Vec2 clampedUnit(Vec2 value) { return {clampedUnit(value.x), clampedUnit(value.y)}; }

std::uint8_t multiplied(std::uint8_t a, std::uint8_t b) {
  return static_cast<std::uint8_t>((static_cast<unsigned>(a) * b + 127u) / 255u);
}

// The span of [0, 1] shown along one way: `share` of it, placed so that the
// midpoint divides the hidden rest in the same ratio as the whole.
std::pair<float, float> shownSpan(float midpoint, float share) {
  return {midpoint * (1.0f - share), midpoint + share * (1.0f - midpoint)};
}

}  // namespace

std::unique_ptr<ProgressBar> ProgressBar::create(const TextureFrame& picture) {
  return create(Sprite::create(picture));
}

std::unique_ptr<ProgressBar> ProgressBar::create(std::unique_ptr<Sprite> sprite) {
  return std::make_unique<ProgressBar>(std::move(sprite));
}

ProgressBar::ProgressBar(std::unique_ptr<Sprite> sprite) : sprite_(std::move(sprite)) {
  if (sprite_ == nullptr) {
    log("progress bar: no sprite given; the bar shows nothing");
    sprite_ = Sprite::create();
  }
  setAnchorPoint({0.5f, 0.5f});
  setContentSize(sprite_->frame().logicalSize);
}

void ProgressBar::setPercentage(float percent) {
  percentage_ = std::isnan(percent) ? 0.0f : std::clamp(percent, 0.0f, 100.0f);
}

void ProgressBar::setMidpoint(Vec2 midpoint) { midpoint_ = clampedUnit(midpoint); }

void ProgressBar::setChangeRate(Vec2 rate) { changeRate_ = clampedUnit(rate); }

Rect ProgressBar::visibleRect() const {
  const float share = percentage_ / 100.0f;
  // Along a way with rate 0 the whole picture shows; with rate 1, `share`.
  const Vec2 shown{1.0f - changeRate_.x * (1.0f - share), 1.0f - changeRate_.y * (1.0f - share)};
  const auto [left, right] = shownSpan(midpoint_.x, shown.x);
  const auto [bottom, top] = shownSpan(midpoint_.y, shown.y);
  const Size size = sprite_->frame().logicalSize;
  return {left * size.width, bottom * size.height, (right - left) * size.width, (top - bottom) * size.height};
}

Color4B ProgressBar::tint() const {
  const Color4B own = vertexColor();
  const Color4B picture = sprite_->vertexColor();
  return {multiplied(own.r, picture.r), multiplied(own.g, picture.g), multiplied(own.b, picture.b),
          multiplied(own.a, picture.a)};
}

void ProgressBar::draw(DrawContext& context, const AffineTransform& nodeToWorld) {
  const SpriteFrame& frame = sprite_->frame();
  if (!frame.hasPicture()) {
    return;
  }
  // Where the texture's pixels lie in the logical picture (node space).
  const Rect trimmed{frame.offset.x, frame.offset.y, frame.pixelRect.size.width, frame.pixelRect.size.height};
  const Rect shown = visibleRect().intersection(trimmed);
  if (shown.size.width <= 0.0f || shown.size.height <= 0.0f) {
    return;
  }
  // Texture pixels run from the top down; node space from the bottom up.
  const auto textureWidth = static_cast<float>(frame.texture->pixelWidth());
  const auto textureHeight = static_cast<float>(frame.texture->pixelHeight());
  const float pixelLeft = frame.pixelRect.minX() + (shown.minX() - trimmed.minX());
  const float pixelTop = frame.pixelRect.minY() + (trimmed.maxY() - shown.maxY());
  const Rect uv{pixelLeft / textureWidth, pixelTop / textureHeight, shown.size.width / textureWidth,
                shown.size.height / textureHeight};
  context.drawQuad(frame.texture, sprite_->blendMode(), shown, uv, tint(), nodeToWorld);
}

}  // namespace engine
