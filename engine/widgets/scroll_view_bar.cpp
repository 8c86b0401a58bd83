#include "engine/widgets/scroll_view_bar.hpp"

#include <algorithm>

#include "engine/core/draw_context.hpp"
#include "engine/widgets/scroll_view.hpp"

namespace engine {
namespace {

// Length and start of a bar along one axis: `view` and `inner` are the
// sizes, `scrolled` how far the container has moved from the end where the
// bar starts (0..inner - view).
struct BarSpan {
  float start;
  float length;
};

BarSpan barSpan(float view, float inner, float scrolled) {
  const float track = view - 2 * ScrollViewBar::kMargin;
  const float length = std::clamp(track * view / inner, ScrollViewBar::kMinimumLength, track);
  const float range = inner - view;
  const float share = range > 0 ? std::clamp(scrolled / range, 0.0f, 1.0f) : 0.0f;
  return {ScrollViewBar::kMargin + (track - length) * share, length};
}

}  // namespace

ScrollViewBar::ScrollViewBar(const ScrollView& view) : view_(view) {
  setColor({60, 60, 60});
  setOpacity(160);
}

Rect ScrollViewBar::verticalBar() const {
  const Size viewSize = view_.contentSize();
  // Measured from the top: at the top end the bar sits at the top.
  const float fromTop = view_.innerContainerPosition().y - view_.topEnd();
  const BarSpan span = barSpan(viewSize.height, view_.innerContainerSize().height, fromTop);
  return {viewSize.width - kMargin - kThickness, viewSize.height - span.start - span.length, kThickness,
          span.length};
}

Rect ScrollViewBar::horizontalBar() const {
  const BarSpan span =
      barSpan(view_.contentSize().width, view_.innerContainerSize().width, -view_.innerContainerPosition().x);
  return {span.start, kMargin, span.length, kThickness};
}

void ScrollViewBar::draw(DrawContext& context, const AffineTransform& nodeToWorld) {
  const ScrollView::Direction direction = view_.direction();
  if (direction != ScrollView::Direction::Horizontal) {
    context.drawQuad(nullptr, BlendMode::Alpha, verticalBar(), Rect{}, vertexColor(), nodeToWorld);
  }
  if (direction != ScrollView::Direction::Vertical) {
    context.drawQuad(nullptr, BlendMode::Alpha, horizontalBar(), Rect{}, vertexColor(), nodeToWorld);
  }
}

}  // namespace engine
