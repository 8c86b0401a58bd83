// The magnifying glass: an off-screen picture of the enlarged subtree drawn
// as a fan of triangles, so the glass is round without any mask picture.
#include "engine/widgets/magnifier.hpp"

#include <cmath>
#include <numbers>
#include <vector>

#include "engine/core/draw_context.hpp"

namespace engine {

namespace {

constexpr int kRimSegments = 64;
constexpr Color4B kLensBackground{40, 24, 48, 255};
constexpr Color4B kRimDark{60, 32, 20, 255};
constexpr Color4B kRimLight{255, 236, 170, 255};
constexpr Color4B kCrossColour{255, 255, 255, 255};
constexpr Color4B kCrossShadow{0, 0, 0, 200};

Vec2 onCircle(Vec2 centre, float radius, int step) {
  const float angle = 2.0f * std::numbers::pi_v<float> * static_cast<float>(step) / kRimSegments;
  return {centre.x + radius * std::cos(angle), centre.y + radius * std::sin(angle)};
}

// Triangles of a ring from `inner` to `outer` radius (inner 0: a disc).
void addRing(std::vector<Vertex>& vertices, std::vector<int>& indices, Vec2 centre, float inner, float outer,
             Color4B colour) {
  for (int step = 0; step < kRimSegments; ++step) {
    const int first = static_cast<int>(vertices.size());
    vertices.push_back({onCircle(centre, inner, step), {}, colour});
    vertices.push_back({onCircle(centre, outer, step), {}, colour});
    vertices.push_back({onCircle(centre, outer, step + 1), {}, colour});
    vertices.push_back({onCircle(centre, inner, step + 1), {}, colour});
    for (int corner : {0, 1, 2, 0, 2, 3}) indices.push_back(first + corner);
  }
}

}  // namespace

std::unique_ptr<Magnifier> Magnifier::create(Renderer& renderer, float radius, int pixelsAcross) {
  std::unique_ptr<RenderTexture> picture = RenderTexture::create(renderer, pixelsAcross, pixelsAcross);
  if (picture == nullptr) return nullptr;
  return std::make_unique<Magnifier>(std::move(picture), radius);
}

Magnifier::Magnifier(std::unique_ptr<RenderTexture> picture, float radius)
    : picture_(std::move(picture)), radius_(radius) {
  setContentSize({2.0f * radius, 2.0f * radius});
  setAnchorPoint({0.5f, 0.5f});
}

// The picture holds the part of the world that the glass covers, `zoom`
// times smaller and around the point, stretched over all of it. Width and
// height are measured apart: world space may be stretched unevenly to the
// window, and the glass is round on the screen, not in the world.
void Magnifier::look(Node& source, Vec2 worldPoint, float zoom) {
  lookedAt_ = worldPoint;
  zoom_ = zoom;
  const Vec2 centre = convertToWorldSpace({radius_, radius_});
  const float across = convertToWorldSpace({2.0f * radius_, radius_}).distanceTo(centre);
  const float upwards = convertToWorldSpace({radius_, 2.0f * radius_}).distanceTo(centre);
  const Size area{2.0f * across / zoom, 2.0f * upwards / zoom};
  const Vec2 corner = worldPoint - Vec2{area.width / 2.0f, area.height / 2.0f};
  const AffineTransform worldToPicture =
      picture_->areaToTarget(area) * AffineTransform::translation(Vec2{0.0f, 0.0f} - corner);
  if (!picture_->begin()) return;
  picture_->clear(kLensBackground);
  picture_->visit(source, worldToPicture);
  picture_->end();
}

void Magnifier::draw(DrawContext& context, const AffineTransform& nodeToWorld) {
  drawLens(context, nodeToWorld);
  drawRim(context, nodeToWorld);
  drawCross(context, nodeToWorld);
}

// A fan from the centre; each vertex shows the picture where it lies.
void Magnifier::drawLens(DrawContext& context, const AffineTransform& nodeToWorld) {
  const Vec2 centre{radius_, radius_};
  std::vector<Vertex> vertices{{centre, {0.5f, 0.5f}, kCrossColour}};
  std::vector<int> indices;
  for (int step = 0; step <= kRimSegments; ++step) {
    const Vec2 point = onCircle(centre, radius_, step);
    const Vec2 uv{0.5f + (point.x - centre.x) / (2.0f * radius_), 0.5f - (point.y - centre.y) / (2.0f * radius_)};
    vertices.push_back({point, uv, kCrossColour});
    if (step > 0) indices.insert(indices.end(), {0, step, step + 1});
  }
  context.drawTriangles(&picture_->texture(), BlendMode::Alpha, vertices, indices, nodeToWorld);
}

// A dark outer band and a light inner one: the glass's edge shows on any page.
void Magnifier::drawRim(DrawContext& context, const AffineTransform& nodeToWorld) {
  const Vec2 centre{radius_, radius_};
  const float band = radius_ * 0.06f;
  std::vector<Vertex> vertices;
  std::vector<int> indices;
  addRing(vertices, indices, centre, radius_, radius_ + band, kRimDark);
  addRing(vertices, indices, centre, radius_ - band, radius_, kRimLight);
  context.drawTriangles(nullptr, BlendMode::Alpha, vertices, indices, nodeToWorld);
}

// A small cross on the looked-at point, white over a dark outline.
void Magnifier::drawCross(DrawContext& context, const AffineTransform& nodeToWorld) {
  const Vec2 centre{radius_, radius_};
  const float arm = radius_ * 0.16f;
  const float thin = radius_ * 0.025f;
  for (const auto& [width, colour] : {std::pair{thin * 2.5f, kCrossShadow}, std::pair{thin, kCrossColour}}) {
    const float half = width / 2.0f;
    const float reach = arm + (width - thin) / 2.0f;
    context.drawQuad(nullptr, BlendMode::Alpha, Rect{centre.x - reach, centre.y - half, 2.0f * reach, width}, Rect{},
                     colour, nodeToWorld);
    context.drawQuad(nullptr, BlendMode::Alpha, Rect{centre.x - half, centre.y - reach, width, 2.0f * reach}, Rect{},
                     colour, nodeToWorld);
  }
}

}  // namespace engine
