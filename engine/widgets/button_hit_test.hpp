#pragma once
// Hit tests shared by the touchable widgets (buttons, menus, scroll views).
//
// A widget takes a touch only where the player can see it: the widget and
// every ancestor visible and on the stage, the touch inside the widget's
// content rectangle, and inside the window of every clipping scroll view
// around it (a clipped-away button is not there for the finger).

namespace engine {

class Node;
class Touch;

// The node and all its ancestors are visible, and the node is on the stage.
bool isShownOnStage(const Node& node);

// The touch lies inside the node's content rectangle (in node space, so
// scale and rotation count) and inside every clipping scroll view around it.
bool touchHitsContent(const Node& node, const Touch& touch);

// Both of the above.
bool touchHitsShownContent(const Node& node, const Touch& touch);

}  // namespace engine
