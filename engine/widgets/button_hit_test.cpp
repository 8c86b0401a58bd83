/*
 * Decides whether a touch reaches a node by walking up its parents, for visibility in one walk and
 * for clipping scroll views in the other.
 */
#include "engine/widgets/button_hit_test.hpp"

#include "engine/core/node.hpp"
#include "engine/core/touch.hpp"
#include "engine/widgets/scroll_view.hpp"

namespace engine {
namespace {

// The point is moved into the node's own space, so the rectangle can stay upright at the origin
// however the node is turned or scaled.
bool insideContent(const Node& node, Vec2 worldPoint) {
  const Size size = node.contentSize();
  return Rect(0, 0, size.width, size.height).contains(node.convertToNodeSpace(worldPoint));
}

bool insideClippingAncestors(const Node& node, Vec2 worldPoint) {
  // Starts at the parent: a scroll view's own window is not tested twice when it is the node asked
  // about.
  for (const Node* ancestor = node.parent(); ancestor != nullptr; ancestor = ancestor->parent()) {
    const auto* view = dynamic_cast<const ScrollView*>(ancestor);
    if (view != nullptr && view->isClippingEnabled() && !insideContent(*view, worldPoint)) {
      return false;
    }
  }
  return true;
}

}  // namespace

bool isShownOnStage(const Node& node) {
  if (!node.isRunning()) {
    return false;
  }
  for (const Node* each = &node; each != nullptr; each = each->parent()) {
    if (!each->isVisible()) {
      return false;
    }
  }
  return true;
}

bool touchHitsContent(const Node& node, const Touch& touch) {
  return insideContent(node, touch.location()) && insideClippingAncestors(node, touch.location());
}

bool touchHitsShownContent(const Node& node, const Touch& touch) {
  return isShownOnStage(node) && touchHitsContent(node, touch);
}

}  // namespace engine
