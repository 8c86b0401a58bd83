// Scene transitions. Sections: shared timing, fade through black, tiled fade.
#include "engine/core/transition.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/draw_context.hpp"
#include "engine/services/log.hpp"
#include "engine/core/node.hpp"

namespace engine {

SceneTransition::SceneTransition(double seconds) : seconds_(std::max(seconds, 0.0)) {}

// A transition of zero length counts as finished from the start, which also avoids dividing by
// zero; a late frame cannot push the share past 1.
double SceneTransition::progress() const { return seconds_ > 0.0 ? std::min(elapsed_ / seconds_, 1.0) : 1.0; }

void SceneTransition::prepare(Renderer&, Node&, const DesignFit&) {}

namespace {

Rect designRect(const DesignFit& fit) { return {0.0f, 0.0f, fit.design.width, fit.design.height}; }

// --- Fade through black ----------------------------------------------------------

class FadeThroughBlack final : public SceneTransition {
 public:
  explicit FadeThroughBlack(double seconds) : SceneTransition(seconds) {}

  void draw(DrawContext& context, Node& from, Node& to, const DesignFit& fit) override {
    const double p = progress();
    const bool firstHalf = p < 0.5;
    (firstHalf ? from : to).visit(context, AffineTransform::identity());
    // Darkness rises to 1 at the midpoint and falls again, so the scenes swap under full black. At
    // p = 0.25 or 0.75 it is 0.5, which rounds to alpha 128.
    const double darkness = firstHalf ? p * 2.0 : (1.0 - p) * 2.0;
    const auto alpha = static_cast<std::uint8_t>(std::lround(std::clamp(darkness, 0.0, 1.0) * 255.0));
    context.drawQuad(nullptr, BlendMode::Alpha, designRect(fit), Rect{0, 0, 1, 1}, Color4B{0, 0, 0, alpha},
                     AffineTransform::identity());
  }
};

// --- Tiled fade from the top right -------------------------------------------------

class TiledFade final : public SceneTransition {
 public:
  explicit TiledFade(double seconds) : SceneTransition(seconds) {}

  // The old scene is drawn once per frame into a screen-sized target and
  // cut into tiles from there.
  void prepare(Renderer& renderer, Node& from, const DesignFit& fit) override {
    // Selected first so that targetSize measures the screen and not a target left over from other
    // drawing.
    renderer.setTarget(nullptr);
    const Size screen = renderer.targetSize();
    const int width = static_cast<int>(screen.width);
    const int height = static_cast<int>(screen.height);
    // The target is kept from frame to frame and made anew only when the screen size changes.
    if (snapshot_ == nullptr || snapshot_->pixelWidth() != width || snapshot_->pixelHeight() != height) {
      snapshot_ = renderer.createTarget(width, height);
      if (snapshot_ == nullptr) {
        log("tiled fade: no render target; showing the new scene at once");
        return;
      }
    }
    renderer.setTarget(snapshot_.get());
    // Wipes the previous frame's picture; where the old scene draws nothing, the tiles stay
    // transparent and the new scene shows through.
    renderer.clear(Color4B{0, 0, 0, 0});
    DrawContext offscreen(renderer, DesignFit{fit.design, screen}.designToPixels());
    from.visit(offscreen, AffineTransform::identity());
    // Pending quads must reach the snapshot before the target changes back, or they would land on
    // the screen.
    renderer.flush();
    renderer.setTarget(nullptr);
  }

  void draw(DrawContext& context, Node&, Node& to, const DesignFit& fit) override {
    // The new scene goes down first and the old one's tiles cover it, so shrinking tiles uncover
    // it. Without a snapshot it is simply shown alone.
    to.visit(context, AffineTransform::identity());
    if (snapshot_ == nullptr) {
      return;
    }
    const float tileWidth = fit.design.width / kColumns;
    const float tileHeight = fit.design.height / kRows;
    for (int row = 0; row < kRows; ++row) {
      for (int column = 0; column < kColumns; ++column) {
        const float size = tileSize(column, row);
        if (size <= 0.0f) {
          continue;
        }
        const Rect tile{static_cast<float>(column) * tileWidth, static_cast<float>(row) * tileHeight, tileWidth,
                        tileHeight};
        const Rect shrunk{tile.midX() - tileWidth * size * 0.5f, tile.midY() - tileHeight * size * 0.5f,
                          tileWidth * size, tileHeight * size};
        // Taken from the full tile, so the image shrinks with its tile instead of being cropped.
        // Rows count upwards but v runs down, hence the flip: the top row, 13, starts at v = 0.
        const Rect uv{tile.minX() / fit.design.width, 1.0f - tile.maxY() / fit.design.height,
                      tileWidth / fit.design.width, tileHeight / fit.design.height};
        context.drawQuad(snapshot_.get(), BlendMode::Alpha, shrunk, uv, Color4B{}, AffineTransform::identity());
      }
    }
  }

 private:
  static constexpr int kColumns = 8;
  static constexpr int kRows = 14;
  // How far behind the front a tile has fully vanished, as a share of the
  // way from the top-right corner to the bottom-left one.
  static constexpr double kBand = 0.3;

  // 1 untouched, 0 gone. Tiles nearer the top right go first.
  float tileSize(int column, int row) const {
    // Counts steps from the top-right tile, 0 there and 20 / 20 = 1 at the bottom left.
    const double distance =
        static_cast<double>((kColumns - 1 - column) + (kRows - 1 - row)) / (kColumns + kRows - 2);
    // The front runs on to 1.3 so that the farthest tile is gone at the end too. At progress 0.5
    // it stands at 0.65, and a tile at distance 0.5 has size 1 - 0.15 / 0.3 = 0.5.
    const double front = progress() * (1.0 + kBand);
    return static_cast<float>(1.0 - std::clamp((front - distance) / kBand, 0.0, 1.0));
  }

  std::unique_ptr<Texture> snapshot_;
};

}  // namespace

std::unique_ptr<SceneTransition> SceneTransition::create(const TransitionStyle& style) {
  switch (style.kind) {
    case TransitionStyle::Kind::TiledFade: return std::make_unique<TiledFade>(style.seconds);
    // Leaves the switch for the return below, which also serves any kind without a case of its
    // own.
    case TransitionStyle::Kind::FadeThroughBlack: break;
  }
  return std::make_unique<FadeThroughBlack>(style.seconds);
}

}  // namespace engine
