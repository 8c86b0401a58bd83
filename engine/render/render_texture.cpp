// Off-screen render target. Sections: creation, drawing, results.
#include "engine/render/render_texture.hpp"

#include "engine/core/design_fit.hpp"
#include "engine/core/draw_context.hpp"
#include "engine/core/node.hpp"
#include "engine/services/log.hpp"

namespace engine {

// --- Creation ----------------------------------------------------------------

std::unique_ptr<RenderTexture> RenderTexture::create(Renderer& renderer, int pixelWidth, int pixelHeight) {
  if (pixelWidth <= 0 || pixelHeight <= 0) {
    logf("render texture: refusing a size of %d x %d pixels", pixelWidth, pixelHeight);
    return nullptr;
  }
  std::unique_ptr<Texture> target = renderer.createTarget(pixelWidth, pixelHeight);
  if (target == nullptr) {
    logf("render texture: the renderer cannot make a %d x %d target", pixelWidth, pixelHeight);
    return nullptr;
  }
  return std::make_unique<RenderTexture>(renderer, std::move(target));
}

RenderTexture::RenderTexture(Renderer& renderer, std::unique_ptr<Texture> target)
    : renderer_(renderer), target_(std::move(target)) {}

RenderTexture::~RenderTexture() {
  // The body runs before the members are destroyed, so the renderer has switched away while the
  // target texture still exists.
  if (isDrawing()) {
    end();
  }
}

AffineTransform RenderTexture::areaToTarget(Size area) const {
  const Size pixels{static_cast<float>(pixelWidth()), static_cast<float>(pixelHeight())};
  return DesignFit{area, pixels}.designToPixels();
}

// --- Drawing -------------------------------------------------------------------

bool RenderTexture::begin() {
  if (isDrawing()) {
    log("render texture: begin() while already drawing; ignored");
    return false;
  }
  // Read before the switch, since afterwards the renderer would report this target. A stored
  // nullptr means the screen, so whether a drawing is open depends on the optional holding a
  // value, not on the pointer.
  previousTarget_ = renderer_.target();
  renderer_.setTarget(target_.get());
  return true;
}

void RenderTexture::clear(Color4B colour) {
  if (!isDrawing()) {
    log("render texture: clear() outside begin()/end(); ignored");
    return;
  }
  renderer_.clear(colour);
}

void RenderTexture::visit(Node& node, const AffineTransform& worldToTarget, NodePlacement placement) {
  if (!isDrawing()) {
    log("render texture: visit() outside begin()/end(); nothing drawn");
    return;
  }
  const Node* parent = node.parent();
  // The parent's transform is passed, not the node's own, because visiting starts from the
  // parent's space. A node without a parent gets the identity under either placement.
  const AffineTransform parentToWorld = placement == NodePlacement::InScene && parent != nullptr
                                            ? parent->nodeToWorldTransform()
                                            : AffineTransform::identity();
  DrawContext context(renderer_, worldToTarget);
  node.visit(context, parentToWorld);
}

void RenderTexture::end() {
  if (!isDrawing()) {
    log("render texture: end() without begin(); ignored");
    return;
  }
  // Queued triangles belong to this target, so they go out before the switch. The saved pointer is
  // cleared last: it is needed for the switch, and clearing it is what marks the drawing as
  // closed.
  renderer_.flush();
  renderer_.setTarget(*previousTarget_);
  previousTarget_.reset();
}

void RenderTexture::capture(Node& node, const AffineTransform& worldToTarget, NodePlacement placement) {
  // If a drawing is already open, it is left as it stands, neither cleared nor ended.
  if (!begin()) {
    return;
  }
  clear();
  visit(node, worldToTarget, placement);
  end();
}

// --- Results -------------------------------------------------------------------

Image RenderTexture::readPixels() {
  // In the middle of a drawing this reads what has been drawn so far and leaves the drawing open
  // for more.
  if (isDrawing()) {
    return renderer_.readPixels();
  }
  // Cannot be refused here, as no drawing is open; the pair only borrows the renderer for the read
  // and then restores its earlier target.
  begin();
  Image pixels = renderer_.readPixels();
  end();
  return pixels;
}

// Works during a drawing too, saving the picture as it is at that moment. A failed write is both
// logged and returned, so the caller can react to it.
FileWriteResult RenderTexture::saveToFile(const std::filesystem::path& file) {
  const Image pixels = readPixels();
  FileWriteResult result = savePngFile(pixels, file, Durability::SyncedInBackground);
  if (!result.ok) {
    logf("render texture: the picture was not saved: %s", result.error.c_str());
  }
  return result;
}

}  // namespace engine
