#pragma once
// A node that shows a line (or lines) of text drawn from a TrueType font,
// with an optional outline.
//
// The text and its style can change at any time. A change only marks the
// picture stale; it is drawn again once, when the label is next drawn or its
// size is asked for, so several changes in a row cost one rendering, and
// setting the same text or style again costs none. The content size is the
// picture's size, one pixel per design point (the outline included); anchor
// (0.5, 0.5). The node's colour and opacity tint the picture like a
// sprite's.
//
// A font file that cannot be found or loaded gives a log line; such a label
// draws nothing but keeps its text, so the game and its tests can still
// read it.

#include <memory>
#include <string>
#include <utility>

#include "engine/core/node.hpp"
#include "engine/image/image.hpp"
#include "engine/render/renderer.hpp"
#include "engine/widgets/text_rasterizer.hpp"

namespace engine {

struct Context;

class Label : public Node {
 public:
  // The font is looked up by file name in the resource folders
  // (ctx.files), loaded through ctx.fonts and drawn into textures of
  // ctx.platform's renderer; the label must not outlive them.
  static std::unique_ptr<Label> create(const Context& ctx, std::string text, const std::string& fontFile,
                                       int pointSize);

  Label(Renderer& renderer, FontCache& fonts, TextStyle style, std::string text);

  const std::string& string() const { return text_; }
  void setString(std::string text);

  Color4B textColor() const { return style_.colour; }
  void setTextColor(Color4B colour);
  Color4B outlineColor() const { return style_.outlineColour; }
  int outlineWidth() const { return style_.outlineWidth; }
  // Width in pixels; 0 removes the outline. A negative width is refused
  // with a log line.
  void setOutline(Color4B colour, int width);
  TextAlignment alignment() const { return style_.alignment; }

  // The size of the text's picture in design points, brought up to date.
  Size contentSize() const override;
  // A label's size follows its text: setting it is refused with a log line.
  void setContentSize(Size size) override;

  // The texture shown now (nullptr before the first drawing, for empty
  // text and without a font).
  const Texture* texture() const { return texture_.get(); }
  NodeDetails details() const override { return {{}, text_}; }

 protected:
  void draw(DrawContext& context, const AffineTransform& nodeToWorld) override;

 private:
  // Sets a field of the text or its style; a new value makes the picture
  // stale.
  template <class T>
  void restyle(T& field, T value) {
    if (field != value) {
      field = std::move(value);
      stale_ = true;
    }
  }
  // Draws the text into a picture when it is stale.
  void rasterizeIfStale() const;
  // Turns a newly drawn picture into the texture shown.
  void uploadPicture();

  Renderer& renderer_;
  FontCache& fonts_;
  TextStyle style_;
  std::string text_;
  // Filled lazily, also from const size queries.
  mutable bool stale_ = true;
  mutable Image picture_;  // drawn and not yet uploaded; empty otherwise
  mutable bool pictureWaiting_ = false;
  mutable Size pictureSize_;
  std::unique_ptr<Texture> texture_;
};

}  // namespace engine
