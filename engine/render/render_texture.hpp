#pragma once
// An off-screen picture to draw nodes into and save as a PNG with alpha
// (the game's photo of a finished necklace).
//
// Drawing into it happens between begin() and end(): begin switches the
// renderer to this target and remembers the one in use, end sends what is
// pending and puts that target back, so a capture taken between frames or
// while another target is being drawn leaves them as they were. It starts
// transparent; clear() makes it so again.
//
// Where a node lands is given by a world-to-target transform, usually
// areaToTarget(size): an area of that many design points (origin bottom
// left, y up) stretched over the whole target (pixels, origin top left,
// y down). The node is placed either as the scene shows it (through its
// parent's transforms) or at the root (its parent's space taken as world
// space).
//
// Capture from game code (timers, callbacks), not from inside a node's
// draw: switching targets drops the clip of a scroll view being drawn.

#include <filesystem>
#include <memory>
#include <optional>

#include "engine/core/geometry.hpp"
#include "engine/image/image.hpp"
#include "engine/image/png_writer.hpp"
#include "engine/render/renderer.hpp"

namespace engine {

class Node;

enum class NodePlacement {
  InScene,  // through its ancestors' transforms, where the screen shows it
  AtRoot,   // by its own transform only, as if its parent were the scene
};

class RenderTexture {
 public:
  // nullptr (with a log line) for a size that is not positive or when the
  // renderer cannot make the target. The object must not outlive
  // `renderer`.
  static std::unique_ptr<RenderTexture> create(Renderer& renderer, int pixelWidth, int pixelHeight);

  RenderTexture(Renderer& renderer, std::unique_ptr<Texture> target);
  // Ends a drawing still open, so the renderer never keeps this target.
  ~RenderTexture();
  RenderTexture(const RenderTexture&) = delete;
  RenderTexture& operator=(const RenderTexture&) = delete;

  int pixelWidth() const { return target_->pixelWidth(); }
  int pixelHeight() const { return target_->pixelHeight(); }
  // For drawing the picture with a sprite.
  const Texture& texture() const { return *target_; }

  // Design points of an `area` (origin bottom left, y up) to the pixels of
  // the whole target (origin top left, y down).
  AffineTransform areaToTarget(Size area) const;

  // --- Drawing -----------------------------------------------------------------
  // False (logged) when this target is already being drawn.
  bool begin();
  bool isDrawing() const { return previousTarget_.has_value(); }
  // Only while drawing; transparent unless told otherwise.
  void clear(Color4B colour = Color4B{0, 0, 0, 0});
  // Draws `node` and its subtree (only while drawing; an invisible node
  // draws nothing).
  void visit(Node& node, const AffineTransform& worldToTarget, NodePlacement placement = NodePlacement::InScene);
  // Sends what is pending and switches back to the target in use at begin().
  void end();
  // begin, clear to transparent, visit, end.
  void capture(Node& node, const AffineTransform& worldToTarget, NodePlacement placement = NodePlacement::InScene);

  // --- Results -----------------------------------------------------------------
  // The target's pixels, straight alpha; empty (logged) when they cannot be
  // read.
  Image readPixels();
  // A PNG with alpha, written atomically (the file holds the old picture or
  // the whole new one) at the fastest compression; failures are logged.
  // The caller does not wait for the disk: the file is synced against a
  // power cut by a background thread once it is in place.
  FileWriteResult saveToFile(const std::filesystem::path& file);

 private:
  Renderer& renderer_;
  std::unique_ptr<Texture> target_;
  // Set while drawing: the target to switch back to (nullptr: the screen).
  std::optional<Texture*> previousTarget_;
};

}  // namespace engine
