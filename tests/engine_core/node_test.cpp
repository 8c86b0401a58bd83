// Nodes: tree and stage, transforms and spaces, drawing of sprites and
// colour layers through the recording renderer.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/actions.hpp"
#include "engine/core/sprite.hpp"
#include "tests/engine_core/stage_fixture.hpp"

namespace engine::testing {
namespace {

class NodeTest : public StageTest {};

const FakeTexture& textureOf(const Submission& submission) {
  return dynamic_cast<const FakeTexture&>(*submission.texture);
}

std::vector<std::string> drawnTextureNames(const std::vector<Submission>& submissions) {
  std::vector<std::string> names;
  for (const Submission& submission : submissions) {
    names.push_back(submission.texture != nullptr ? textureOf(submission).name() : "colour");
  }
  return names;
}

TEST_F(NodeTest, DrawsByZOrderThenByOrderOfAdditionWithNegativeZBelowTheParent) {
  const FakeTexture parentPicture{4, 4, "parent"}, a{4, 4, "a"}, b{4, 4, "b"}, c{4, 4, "c"}, d{4, 4, "d"};
  auto* parent = scene->addChild(Sprite::create(&parentPicture));
  parent->addChild(Sprite::create(&a), 2);
  parent->addChild(Sprite::create(&b), 1);
  Node* late = parent->addChild(Sprite::create(&c), 1);
  parent->addChild(Sprite::create(&d), -1);
  runFrames(1);
  EXPECT_EQ(drawnTextureNames(submissions()), (std::vector<std::string>{"d", "parent", "b", "c", "a"}));

  late->setZOrder(0);
  runFrames(1);
  EXPECT_EQ(drawnTextureNames(submissions()), (std::vector<std::string>{"d", "parent", "c", "b", "a"}));
}

TEST_F(NodeTest, BoundingBoxOfARotatedScaledNodeIsInParentSpace) {
  Node* node = scene->addChild(Node::create());
  node->setContentSize({100, 50});
  node->setAnchorPoint({0.5f, 0.5f});
  node->setPosition({200, 300});
  node->setScaleX(2.0f);
  node->setScaleY(0.5f);
  node->setRotation(90.0f);
  // Scaled to 200 x 25, then a quarter turn: 25 wide, 200 tall, centred.
  const Rect box = node->boundingBox();
  EXPECT_NEAR(box.minX(), 187.5f, 1e-3f);
  EXPECT_NEAR(box.minY(), 200.0f, 1e-3f);
  EXPECT_NEAR(box.size.width, 25.0f, 1e-3f);
  EXPECT_NEAR(box.size.height, 200.0f, 1e-3f);
}

TEST_F(NodeTest, ConvertsBetweenNodeWorldAndWindowSpaces) {
  Node* parent = scene->addChild(Node::create());
  parent->setPosition({100, 100});
  parent->setScale(2.0f);
  Node* child = parent->addChild(Node::create());
  child->setPosition({10, 20});
  child->setRotation(90.0f);

  const Vec2 world = child->convertToWorldSpace({5, 0});
  expectNear(world, {120, 130});  // (5, 0) turns clockwise to (0, -5), then x2 around (10, 20)
  expectNear(child->convertToNodeSpace(world), {5, 0});
  // Design 640 x 1136 on a 640 x 1136 window: y flips.
  expectNear(director.worldToWindowPixel(world), {120, 1136 - 130});
  expectNear(director.windowPixelToWorld({120, 1006}), world);
}

TEST_F(NodeTest, LayersAndScenesPlaceTheirCornerAndScaleAboutTheirCentre) {
  Layer* layer = scene->addChild(Layer::create());
  EXPECT_EQ(layer->contentSize(), (Size{640, 1136}));
  layer->setScale(0.5f);
  expectNear(layer->convertToWorldSpace({0, 0}), {160, 284});
  expectNear(layer->convertToWorldSpace({320, 568}), {320, 568});
}

TEST_F(NodeTest, ARemovedNodeLeavesTraversalAtOnceAndIsDestroyedAtTheEndOfTheFrame) {
  bool destroyed = false;
  const FakeTexture picture{4, 4, "probe"};
  auto* probe = scene->addChild(std::make_unique<DestructionProbe>(destroyed));
  probe->addChild(Sprite::create(&picture));
  probe->runAction(call([&] {
    probe->removeFromParent();
    EXPECT_FALSE(destroyed);  // still valid inside its own callback
    EXPECT_FALSE(probe->isRunning());
    EXPECT_TRUE(scene->children().empty());
  }));
  runFrames(1);
  EXPECT_TRUE(destroyed);
  EXPECT_TRUE(submissions().empty());
}

TEST_F(NodeTest, EnteringAndLeavingTheStageReachesTheWholeSubtree) {
  struct Recorder : Node {
    Recorder(std::vector<std::string>& log, std::string name) : log_(log), name_(std::move(name)) {}
    void onEnter() override { log_.push_back("enter " + name_ + (isRunning() ? "" : " (not running)")); }
    void onExit() override { log_.push_back("exit " + name_); }
    std::vector<std::string>& log_;
    std::string name_;
  };
  std::vector<std::string> log;
  auto parent = std::make_unique<Recorder>(log, "parent");
  parent->addChild(std::make_unique<Recorder>(log, "child"));
  EXPECT_TRUE(log.empty());

  Node* added = scene->addChild(std::move(parent));
  EXPECT_EQ(log, (std::vector<std::string>{"enter child", "enter parent"}));
  added->removeFromParent();
  EXPECT_EQ(log, (std::vector<std::string>{"enter child", "enter parent", "exit parent", "exit child"}));
}

TEST_F(NodeTest, FindsChildrenByTagAndNameWithTagMinusOneByDefault) {
  Node* first = scene->addChild(Node::create());
  Node* second = scene->addChild(Node::create());
  second->setTag(7);
  second->setName("gear");
  EXPECT_EQ(first->tag(), -1);
  EXPECT_EQ(scene->childByTag(7), second);
  EXPECT_EQ(scene->childByName("gear"), second);
  EXPECT_EQ(scene->childByName("none"), nullptr);
}

// A child turned by 90 degrees inside a parent stretched 2 x 1 is drawn
// skewed: its vertices follow the full affine transform, and its colour is
// its own tint and opacity, not its parent's.
TEST_F(NodeTest, RotatedChildOfAStretchedParentDrawsAsItsFullTransformSays) {
  const FakeTexture picture{10, 20, "child"};
  Node* parent = scene->addChild(Node::create());
  parent->setPosition({100, 200});
  parent->setScaleX(2.0f);
  parent->setOpacity(10);
  parent->setColor({1, 2, 3});
  Sprite* child = parent->addChild(Sprite::create(&picture));
  child->setAnchorPoint({0, 0});
  child->setRotation(90.0f);
  child->setColor({200, 100, 50});
  child->setOpacity(128);
  runFrames(1);

  ASSERT_EQ(submissions().size(), 1u);
  const Submission& drawn = submissions().front();
  ASSERT_EQ(drawn.vertices.size(), 6u);
  // Node corners (0,20) (10,20) (10,0) (0,0) turn clockwise to (20,0)
  // (20,-10) (0,-10) (0,0), stretch in x to (40,0) (40,-10) (0,-10) (0,0),
  // move by (100, 200), and flip into window pixels (y = 1136 - y); the two
  // triangles share the first and third corner.
  const Vec2 expected[] = {{140, 936}, {140, 946}, {100, 946}, {140, 936}, {100, 946}, {100, 936}};
  for (std::size_t i = 0; i < 6; ++i) {
    expectNear(drawn.vertices[i].position, expected[i]);
    EXPECT_EQ(drawn.vertices[i].color, (Color4B{200, 100, 50, 128}));
  }
  expectNear(drawn.vertices[5].uv, {0, 1});  // the picture's bottom-left corner
  expectNear(drawn.vertices[1].uv, {1, 0});
}

TEST_F(NodeTest, TrimmedFrameDrawsItsPixelsAtTheirOffsetInsideTheLogicalSize) {
  const FakeTexture atlas{100, 50, "atlas"};
  // 20 x 10 visible pixels at (40, 5) of the atlas; the whole picture is
  // 30 x 30 and the visible part sits 4 right and 6 up of its corner.
  Sprite* sprite = scene->addChild(Sprite::create(SpriteFrame{&atlas, Rect{40, 5, 20, 10}, {4, 6}, {30, 30}}));
  sprite->setPosition({15, 15});  // anchor in the centre: the picture covers (0,0)..(30,30)
  EXPECT_EQ(sprite->contentSize(), (Size{30, 30}));
  runFrames(1);

  ASSERT_EQ(submissions().size(), 1u);
  const auto& vertices = submissions().front().vertices;
  expectNear(vertices[5].position, {4, 1136 - 6});   // bottom left
  expectNear(vertices[1].position, {24, 1136 - 16});  // top right
  expectNear(vertices[5].uv, {0.4f, 0.3f});
  expectNear(vertices[1].uv, {0.6f, 0.1f});
}

TEST_F(NodeTest, SpriteHoldsACachedPictureAndDrawsItAtItsTrimmedPlace) {
  auto texture = std::make_shared<FakeTexture>(20, 10, "trimmed");
  std::weak_ptr<const Texture> watch = texture;
  Sprite* sprite = scene->addChild(Sprite::create(TextureFrame{texture, {30, 30}, Rect{4, 6, 20, 10}, false}));
  texture.reset();  // as when the cache drops unused textures
  ASSERT_FALSE(watch.expired());
  sprite->setAnchorPoint({0, 0});
  runFrames(1);
  expectNear(submissions().at(0).vertices[5].position, {4, 1136 - 6});
  expectNear(submissions().at(0).vertices[1].position, {24, 1136 - 16});
  EXPECT_EQ(sprite->contentSize(), (Size{30, 30}));

  sprite->setTexture(nullptr);
  EXPECT_TRUE(watch.expired());
}

// A reduced-detail picture: a 5 x 2.5 pixel texture standing for a 20 x 10
// area of a 120 x 120 picture covers that area, as the full picture would.
TEST_F(NodeTest, SpriteDrawsAReducedPictureAtTheFullPicturesSize) {
  auto texture = std::make_shared<FakeTexture>(5, 3, "reduced");
  TextureFrame picture{texture, {120, 120}, Rect{16, 24, 20, 12}, false};
  picture.pixelScale = 4;
  Sprite* sprite = scene->addChild(Sprite::create(picture));
  sprite->setAnchorPoint({0, 0});
  EXPECT_EQ(sprite->contentSize(), (Size{120, 120}));
  runFrames(1);
  expectNear(submissions().at(0).vertices[5].position, {16, 1136 - 24});
  expectNear(submissions().at(0).vertices[1].position, {36, 1136 - 36});
  expectNear(submissions().at(0).vertices[1].uv, {1, 0});
}

TEST_F(NodeTest, SpriteWithoutPictureDrawsNothingAndTakesAPictureLater) {
  Sprite* sprite = scene->addChild(Sprite::create());
  runFrames(1);
  EXPECT_TRUE(submissions().empty());

  const FakeTexture picture{8, 6, "late"};
  sprite->setTexture(&picture);
  EXPECT_EQ(sprite->contentSize(), (Size{8, 6}));
  runFrames(1);
  EXPECT_EQ(drawnTextureNames(submissions()), std::vector<std::string>{"late"});
}

TEST_F(NodeTest, ColorLayerDrawsItsRectangleInItsColourAndHiddenNodesDrawNothing) {
  ColorLayer* shade = scene->addChild(ColorLayer::create(Color4B{10, 20, 30, 200}, Size{64, 32}));
  runFrames(1);
  ASSERT_EQ(submissions().size(), 1u);
  EXPECT_EQ(submissions().front().texture, nullptr);
  EXPECT_EQ(submissions().front().vertices[0].color, (Color4B{10, 20, 30, 200}));
  expectNear(submissions().front().vertices[1].position, {64, 1136 - 32});

  shade->setVisible(false);
  runFrames(1);
  EXPECT_TRUE(submissions().empty());
}

// A window node clips what its children draw, e.g. a scroll view.
TEST_F(NodeTest, ClipRectHookClipsTheSubtreeInWindowPixels) {
  struct Window : Node {
    std::optional<Rect> clipRect() const override { return Rect{0, 0, 100, 50}; }
  };
  const FakeTexture picture{4, 4, "inside"};
  Node* window = scene->addChild(std::make_unique<Window>());
  window->setPosition({10, 20});
  window->addChild(Sprite::create(&picture));
  scene->addChild(Sprite::create(&picture));
  runFrames(1);

  ASSERT_EQ(submissions().size(), 2u);
  ASSERT_TRUE(submissions()[0].clip.has_value());
  EXPECT_EQ(*submissions()[0].clip, (Rect{10, 1136 - 70, 100, 50}));
  EXPECT_FALSE(submissions()[1].clip.has_value());
}

}  // namespace
}  // namespace engine::testing
