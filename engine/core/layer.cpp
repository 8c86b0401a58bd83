/*
 * Gives full-screen containers their size and anchor when they are constructed, and draws a colour
 * layer as a single quad without a texture. The size is read from the current director at that
 * moment and is zero if there is none.
 */
#include "engine/core/layer.hpp"

#include "engine/core/director.hpp"
#include "engine/core/draw_context.hpp"

namespace engine {
namespace {

void makeFullScreen(Node& node) {
  const Director* director = Director::current();
  node.setContentSize(director != nullptr ? director->visibleSize() : Size{});
  node.setAnchorPoint({0.5f, 0.5f});
  node.setPositionIsCorner(true);
}

}  // namespace

Layer::Layer() { makeFullScreen(*this); }
std::unique_ptr<Layer> Layer::create() { return std::make_unique<Layer>(); }

Scene::Scene() { makeFullScreen(*this); }
std::unique_ptr<Scene> Scene::create() { return std::make_unique<Scene>(); }

ColorLayer::ColorLayer(Color4B colour) {
  // Colour and alpha are kept as ordinary node properties, so tintTo and fadeTo work on the layer.
  setColor({colour.r, colour.g, colour.b});
  setOpacity(colour.a);
}

// The delegated constructor first makes the layer screen-sized; `size` then replaces that, while
// the centre anchor and corner position stay.
ColorLayer::ColorLayer(Color4B colour, Size size) : ColorLayer(colour) { setContentSize(size); }

std::unique_ptr<ColorLayer> ColorLayer::create(Color4B colour) { return std::make_unique<ColorLayer>(colour); }

std::unique_ptr<ColorLayer> ColorLayer::create(Color4B colour, Size size) {
  return std::make_unique<ColorLayer>(colour, size);
}

void ColorLayer::draw(DrawContext& context, const AffineTransform& nodeToWorld) {
  const Size size = contentSize();
  context.drawQuad(nullptr, BlendMode::Alpha, Rect{0, 0, size.width, size.height}, Rect{0, 0, 1, 1}, vertexColor(),
                   nodeToWorld);
}

}  // namespace engine
