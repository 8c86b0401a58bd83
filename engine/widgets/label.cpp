// Text label. Sections: creation, text and style, size, rendering.
#include "engine/widgets/label.hpp"

#include <utility>

#include "engine/core/context.hpp"
#include "engine/core/draw_context.hpp"
#include "engine/platform/platform.hpp"
#include "engine/services/file_system.hpp"
#include "engine/services/log.hpp"

namespace engine {
namespace {

// The path of a font resource; empty (with a log line) when there is none.
std::string resolveFont(const FileSystem& files, const std::string& fontFile, const std::string& text) {
  const auto path = files.resolve(fontFile);
  if (!path) {
    logf("label \"%s\": font \"%s\" not found; the label draws nothing", text.c_str(), fontFile.c_str());
    return {};
  }
  return path->string();
}

}  // namespace

// --- Creation ----------------------------------------------------------------------

std::unique_ptr<Label> Label::create(const Context& ctx, std::string text, const std::string& fontFile,
                                     int pointSize) {
  TextStyle style;
  // An empty path marks a label without a font; rasterizeIfStale then skips the drawing.
  style.fontPath = resolveFont(ctx.files, fontFile, text);
  style.pointSize = pointSize;
  return std::make_unique<Label>(ctx.platform.renderer(), ctx.fonts, std::move(style), std::move(text));
}

Label::Label(Renderer& renderer, FontCache& fonts, TextStyle style, std::string text)
    : renderer_(renderer), fonts_(fonts), style_(std::move(style)), text_(std::move(text)) {
  setAnchorPoint({0.5f, 0.5f});
}

// --- Text and style ---------------------------------------------------------------

void Label::setString(std::string text) { restyle(text_, std::move(text)); }

void Label::setTextColor(Color4B colour) { restyle(style_.colour, colour); }

void Label::setOutline(Color4B colour, int width) {
  if (width < 0) {
    logf("label \"%s\": outline width %d refused (it must not be negative)", text_.c_str(), width);
    return;
  }
  // Both calls only mark the picture stale, so changing colour and width together still costs one
  // drawing.
  restyle(style_.outlineColour, colour);
  restyle(style_.outlineWidth, width);
}


// --- Size --------------------------------------------------------------------------

Size Label::contentSize() const {
  // A size query may draw the text but never touches the renderer; the upload waits for draw.
  rasterizeIfStale();
  return pictureSize_;
}

void Label::setContentSize(Size) {
  logf("label \"%s\": its size follows its text and cannot be set", text_.c_str());
}

// --- Rendering ---------------------------------------------------------------------

void Label::rasterizeIfStale() const {
  if (!stale_) {
    return;
  }
  // Cleared before the work, so a font that fails to load is logged once and tried again only
  // after the text or style changes, not on every frame.
  stale_ = false;
  picture_ = Image{};
  if (!style_.fontPath.empty()) {
    RasterizedText drawn = rasterizeText(fonts_, style_, text_);
    if (!drawn.error.empty()) {
      logf("label \"%s\": %s", text_.c_str(), drawn.error.c_str());
    }
    picture_ = std::move(drawn.image);
  }
  // Kept apart from picture_, which uploadPicture empties while draw and contentSize still need
  // the size.
  pictureSize_ = Size{static_cast<float>(picture_.width), static_cast<float>(picture_.height)};
  // Set for an empty picture too, so that the next draw drops the texture of the former text.
  pictureWaiting_ = true;
}

void Label::uploadPicture() {
  // An empty picture gives no texture, and draw then returns early.
  std::unique_ptr<Texture> fresh = picture_.empty() ? nullptr : renderer_.createTexture(std::move(picture_));
  // The old texture may still sit in the renderer's pending batch.
  renderer_.flush();
  // This assignment destroys the old texture, so it must come after the flush.
  texture_ = std::move(fresh);
  picture_ = Image{};
  pictureWaiting_ = false;
}

void Label::draw(DrawContext& context, const AffineTransform& nodeToWorld) {
  rasterizeIfStale();
  // Must follow rasterizeIfStale, which may have just set the flag. A size query since the last
  // draw may also have set it, leaving a picture that is no longer stale but still needs its
  // upload.
  if (pictureWaiting_) {
    uploadPicture();
  }
  if (texture_ == nullptr) {
    return;
  }
  // The quad spans the picture's full size from the node's origin, and the second rectangle, 0 to
  // 1 both ways, takes in the whole texture.
  const Rect picture{0.0f, 0.0f, pictureSize_.width, pictureSize_.height};
  context.drawQuad(texture_.get(), BlendMode::Alpha, picture, Rect{0.0f, 0.0f, 1.0f, 1.0f}, vertexColor(),
                   nodeToWorld);
}

}  // namespace engine
