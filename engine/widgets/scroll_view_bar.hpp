#pragma once
// The scroll bar of a scroll view: a thin bar along the right edge (vertical
// scrolling) and/or the bottom edge (horizontal scrolling) whose length is
// the visible share of the inner container and whose place follows the
// container's position. Drawn from the view's state at drawing time, so it
// is always in step with the container.

#include "engine/core/node.hpp"

namespace engine {

class ScrollView;

class ScrollViewBar : public Node {
 public:
  static constexpr float kThickness = 6.0f;
  static constexpr float kMargin = 3.0f;
  static constexpr float kMinimumLength = 20.0f;

  explicit ScrollViewBar(const ScrollView& view);

 protected:
  void draw(DrawContext& context, const AffineTransform& nodeToWorld) override;

 private:
  Rect verticalBar() const;
  Rect horizontalBar() const;

  const ScrollView& view_;
};

}  // namespace engine
