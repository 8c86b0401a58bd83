#pragma once
// How one scene gives way to the next. The director owns the transition
// while it runs; both scenes are on the stage meanwhile (their timers and
// actions run) and input is held back.
//
// Fade through black: the old scene darkens to black in the first half,
// the new one brightens out of black in the second half.
// Tiled fade: the old scene, cut into tiles, shrinks away tile by tile,
// starting at the top-right corner, uncovering the new scene beneath.

#include <memory>

#include "engine/core/design_fit.hpp"
#include "engine/core/geometry.hpp"
#include "engine/render/renderer.hpp"

namespace engine {

class DrawContext;
class Node;

struct TransitionStyle {
  enum class Kind { FadeThroughBlack, TiledFade };
  Kind kind = Kind::FadeThroughBlack;
  double seconds = 0.0;

  static TransitionStyle fade(double seconds) { return {Kind::FadeThroughBlack, seconds}; }
  static TransitionStyle tiledFade(double seconds) { return {Kind::TiledFade, seconds}; }
};

class SceneTransition {
 public:
  static std::unique_ptr<SceneTransition> create(const TransitionStyle& style);
  virtual ~SceneTransition() = default;

  void advance(double seconds) { elapsed_ += seconds; }
  bool finished() const { return elapsed_ >= seconds_; }
  // 0 at the start, 1 at the end; a zero-length transition is at 1 at once.
  double progress() const;

  // Off-screen work before the screen is cleared for the frame.
  virtual void prepare(Renderer& renderer, Node& from, const DesignFit& fit);
  // Draws the frame; `fit` maps design points to screen pixels.
  virtual void draw(DrawContext& context, Node& from, Node& to, const DesignFit& fit) = 0;

 protected:
  explicit SceneTransition(double seconds);

 private:
  double seconds_;
  double elapsed_ = 0.0;
};

}  // namespace engine
