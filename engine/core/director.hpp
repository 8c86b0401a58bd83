#pragma once
// The director runs the frame loop over a Platform and owns the running
// scene, the scheduler, the event dispatcher and what waits for the end of
// the frame.
//
// One frame (runFrame): wait for the frame to be due -> poll platform
// events -> dispatch input -> the hand-backs of the work the worker pool
// has done -> timers and actions -> draw (only when the platform wants the
// frame drawn) -> end-of-frame flush: destroy removed nodes and listeners,
// forget ended touches, apply a pending scene change.
//
// Sections of this header: set-up, scenes and the overlay, frame loop,
// view and spaces, services for nodes.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/design_fit.hpp"
#include "engine/core/event_dispatcher.hpp"
#include "engine/core/scheduler.hpp"
#include "engine/core/transition.hpp"
#include "engine/image/image.hpp"
#include "engine/platform/platform.hpp"
#include "engine/services/worker_pool.hpp"

namespace engine {

class Scene;

class Director {
 public:
  // The hand-backs of `workers` run in this director's frames.
  explicit Director(Platform& platform, WorkerPool& workers = WorkerPool::shared());
  // The running scenes leave the stage and are destroyed.
  ~Director();
  Director(const Director&) = delete;
  Director& operator=(const Director&) = delete;

  // The most recently made director still alive, for code that has no
  // node at hand (layers read the visible size from it). Prefer
  // Node::director() where there is a node.
  static Director* current();

  Platform& platform() { return platform_; }
  WorkerPool& workers() { return workers_; }
  Scheduler& scheduler() { return scheduler_; }
  EventDispatcher& eventDispatcher() { return events_; }

  // --- Scenes and the overlay --------------------------------------------------
  // With no scene running, `scene` enters the stage at once; otherwise the
  // same as replaceScene.
  void runWithScene(std::unique_ptr<Scene> scene);
  // At the end of this frame the running scene leaves and is destroyed and
  // `scene` enters.
  void replaceScene(std::unique_ptr<Scene> scene);
  // At the end of this frame `scene` enters and the transition starts; the
  // old scene leaves when it ends (a zero-length one ends in the next frame).
  void replaceScene(std::unique_ptr<Scene> scene, const TransitionStyle& transition);
  // The newest scene: the one a transition leads to while it runs.
  Scene* runningScene() const { return running_.get(); }
  bool isInTransition() const { return transition_ != nullptr; }
  // A node drawn above the running scene (and any transition) that lives
  // across scene changes, for notices of the host such as the desktop's
  // rewarded-ad panel. It is on the stage, so its actions and timers run,
  // but it hears no input. Replacing it (or nullptr) removes the old one at
  // the end of the frame.
  void setOverlay(std::unique_ptr<Node> overlay);
  Node* overlay() const { return overlay_.get(); }

  // --- Frame loop --------------------------------------------------------------
  // One frame; throws std::logic_error when called from inside a frame.
  void runFrame();
  // Frames until end() was called.
  void run();
  // Ends the application: the loop stops after this frame and the scenes
  // leave the stage.
  void end();
  bool hasEnded() const { return ended_; }
  // A paused loop still polls events (to hear of the foreground again) but
  // runs no input, timers, actions or drawing.
  void pause() { paused_ = true; }
  void resume() { paused_ = false; }
  bool isPaused() const { return paused_; }
  double frameInterval() const { return frameInterval_; }
  void setFrameInterval(double seconds);
  // Frames run so far.
  std::uint64_t frameCount() const { return frameCount_; }
  // Called in every frame that runs timers and actions, after them, with
  // the frame's seconds: for services outside the scene graph that move
  // with game time (the desktop host's simulated ads).
  void setFrameHook(std::function<void(double seconds)> hook) { frameHook_ = std::move(hook); }
  // The next frame is drawn even when the platform would not draw it, and
  // its pixels (straight alpha, window size) are kept for takeCapturedFrame.
  void captureNextFrame() { captureRequested_ = true; }
  // The pixels of the last captured frame, once; nullopt when none is kept.
  std::optional<Image> takeCapturedFrame();
  // Background and foreground go to `handler` when one is set (the
  // application pauses and resumes the loop there); without one the
  // director pauses and resumes by itself. Closing the window ends.
  void setLifecycleHandler(std::function<void(LifecycleEvent)> handler) { lifecycleHandler_ = std::move(handler); }

  // --- View and spaces --------------------------------------------------------
  // The design size under the exact-fit policy: the design rectangle is
  // stretched over the whole window, independently in x and y.
  void setDesignSize(Size design) { designSize_ = design; }
  // The design size once set; before that the window's size in pixels.
  Size windowSize() const;
  // What of the design area is visible: all of it under exact fit.
  Size visibleSize() const { return windowSize(); }
  Vec2 visibleOrigin() const { return {}; }
  Size windowPixelSize() const { return platform_.windowSize(); }
  Vec2 windowPixelToWorld(Vec2 pixel) const { return screenFit().pixelToDesign(pixel); }
  Vec2 worldToWindowPixel(Vec2 point) const { return screenFit().designToPixel(point); }
  DesignFit screenFit() const { return {windowSize(), windowPixelSize()}; }

  // --- Services for nodes ------------------------------------------------------
  // Keeps `object` alive until the end of this frame.
  template <class T>
  void destroyAtEndOfFrame(std::unique_ptr<T> object) {
    endOfFrameGarbage_.push_back(std::shared_ptr<T>(std::move(object)));
  }

 private:
  void handleEvents(const std::vector<PlatformEvent>& events);
  void handleLifecycle(LifecycleEvent event);
  void update(double seconds);
  void draw();
  void flushEndOfFrame();
  void applySceneChange();
  void finishTransition();
  void shutDownScenes();
  void removeOverlay();

  Platform& platform_;
  WorkerPool& workers_;
  Scheduler scheduler_;
  EventDispatcher events_;
  std::unique_ptr<Scene> running_;
  std::unique_ptr<Scene> outgoing_;
  std::unique_ptr<SceneTransition> transition_;
  std::unique_ptr<Node> overlay_;
  struct PendingChange {
    std::unique_ptr<Scene> scene;
    std::optional<TransitionStyle> transition;
  };
  std::optional<PendingChange> pending_;
  std::vector<std::shared_ptr<void>> endOfFrameGarbage_;
  std::function<void(LifecycleEvent)> lifecycleHandler_;
  std::function<void(double)> frameHook_;
  std::optional<Image> capturedFrame_;
  bool captureRequested_ = false;
  std::optional<Size> designSize_;
  double frameInterval_ = 1.0 / 60.0;
  std::uint64_t frameCount_ = 0;
  bool inFrame_ = false;
  bool paused_ = false;
  bool ended_ = false;
};

}  // namespace engine
