#pragma once
// Full-screen containers: Scene (the root the director runs), Layer (a
// screen-sized group) and ColorLayer (a rectangle of one colour).
//
// All three take the director's visible size as content size when made,
// have their position at the bottom-left corner (positionIsCorner) and
// scale and turn about their centre (anchor 0.5, 0.5).

#include <memory>

#include "engine/core/node.hpp"

namespace engine {

class Layer : public Node {
 public:
  Layer();
  static std::unique_ptr<Layer> create();
};

class Scene : public Node {
 public:
  Scene();
  static std::unique_ptr<Scene> create();
};

// Draws its content rectangle in its colour (rgb) and opacity (alpha of
// the colour given when made).
class ColorLayer : public Layer {
 public:
  explicit ColorLayer(Color4B colour);
  ColorLayer(Color4B colour, Size size);
  static std::unique_ptr<ColorLayer> create(Color4B colour);
  static std::unique_ptr<ColorLayer> create(Color4B colour, Size size);

 protected:
  void draw(DrawContext& context, const AffineTransform& nodeToWorld) override;
};

}  // namespace engine
