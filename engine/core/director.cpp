// Director: scenes and the overlay, the frame loop, input hand-over,
// drawing and the end-of-frame flush. Sections in that order.
#include "engine/core/director.hpp"

#include <algorithm>
#include <stdexcept>
#include <variant>

#include "engine/core/draw_context.hpp"
#include "engine/core/layer.hpp"
#include "engine/services/log.hpp"

namespace engine {
namespace {

Director* currentDirector = nullptr;

}  // namespace

Director::Director(Platform& platform, WorkerPool& workers) : platform_(platform), workers_(workers) {
  currentDirector = this;
}

Director::~Director() {
  shutDownScenes();
  // Each round moves the list into a local first, so a destructor that hands over more objects
  // appends to the emptied member and not to the vector being cleared.
  while (!endOfFrameGarbage_.empty()) {
    auto garbage = std::move(endOfFrameGarbage_);
    garbage.clear();
  }
  // A director made later may have taken the slot, so only its own entry is cleared.
  if (currentDirector == this) {
    currentDirector = nullptr;
  }
}

Director* Director::current() { return currentDirector; }

// --- Scenes --------------------------------------------------------------------

void Director::runWithScene(std::unique_ptr<Scene> scene) {
  if (running_ != nullptr || transition_ != nullptr) {
    replaceScene(std::move(scene));
    return;
  }
  if (scene == nullptr) {
    log("runWithScene: no scene given");
    return;
  }
  running_ = std::move(scene);
  running_->enterStage(*this);
}

void Director::replaceScene(std::unique_ptr<Scene> scene) {
  if (scene == nullptr) {
    log("replaceScene: no scene given; the running scene stays");
    return;
  }
  // The last request in a frame wins: an earlier pending scene is destroyed here without having
  // entered the stage, and its transition is dropped with it.
  pending_ = PendingChange{std::move(scene), std::nullopt};
}

void Director::replaceScene(std::unique_ptr<Scene> scene, const TransitionStyle& transition) {
  replaceScene(std::move(scene));
  if (pending_) {
    pending_->transition = transition;
  }
}

void Director::applySceneChange() {
  if (!pending_) {
    return;
  }
  // Taken out and reset before any scene code runs, so a change requested from exitStage or
  // enterStage is kept for the next flush and not wiped here.
  PendingChange change = std::move(*pending_);
  pending_.reset();
  if (transition_ != nullptr) {
    finishTransition();  // a newer change cuts the running transition short
  }
  // A transition needs a scene to leave from; with none running, the new scene simply enters.
  // During a transition both scenes are on the stage, since the outgoing one exits only in
  // finishTransition. Without one, the old scene has exited and been destroyed before the new one
  // enters.
  if (change.transition && running_ != nullptr) {
    outgoing_ = std::move(running_);
    transition_ = SceneTransition::create(*change.transition);
  } else if (running_ != nullptr) {
    running_->exitStage();
    running_.reset();
  }
  running_ = std::move(change.scene);
  running_->enterStage(*this);
}

void Director::finishTransition() {
  transition_.reset();
  if (outgoing_ != nullptr) {
    outgoing_->exitStage();
    outgoing_.reset();
  }
}

void Director::setOverlay(std::unique_ptr<Node> overlay) {
  removeOverlay();
  overlay_ = std::move(overlay);
  if (overlay_ != nullptr) {
    overlay_->enterStage(*this);
  }
}

void Director::removeOverlay() {
  if (overlay_ != nullptr) {
    overlay_->exitStage();
    // The overlay may be removed by one of its own actions or timers, so it leaves the stage now
    // but stays alive until the flush. The move also leaves overlay_ null.
    destroyAtEndOfFrame(std::move(overlay_));
  }
}

// A pending scene is dropped without ever entering; scenes on the stage exit before they are
// destroyed. The overlay only moves to the end-of-frame list, so both callers empty that list
// afterwards.
void Director::shutDownScenes() {
  removeOverlay();
  pending_.reset();
  finishTransition();
  if (running_ != nullptr) {
    running_->exitStage();
    running_.reset();
  }
}

// --- Frame loop ------------------------------------------------------------------

void Director::setFrameInterval(double seconds) {
  // Written as a negated comparison so that NaN is refused along with zero and negative values.
  if (!(seconds > 0.0)) {
    log("setFrameInterval: the interval must be positive; keeping the old one");
    return;
  }
  frameInterval_ = seconds;
}

void Director::end() { ended_ = true; }

void Director::run() {
  while (!ended_) {
    runFrame();
  }
}

void Director::runFrame() {
  if (inFrame_) {
    throw std::logic_error("Director::runFrame called from inside a frame");
  }
  inFrame_ = true;
  // Clears the flag even when a callback throws; otherwise every later runFrame would be refused
  // as nested.
  struct LeaveFrame {
    bool& inFrame;
    ~LeaveFrame() { inFrame = false; }
  } leaveFrame{inFrame_};

  // Waiting comes before polling, so input that arrives during the wait is handled in this frame.
  const double seconds = platform_.waitForNextFrame(frameInterval_);
  std::vector<PlatformEvent> events;
  platform_.pollEvents(events);
  handleEvents(events);
  // Checked after the events because they may have paused or ended the loop. Such a frame skips
  // update and draw but is still flushed and counted, and a capture request stays set until a
  // frame is drawn.
  if (!paused_ && !ended_) {
    update(seconds);
    if (platform_.wantsFrameDrawn() || captureRequested_) {
      draw();
    }
  }
  flushEndOfFrame();
  ++frameCount_;
}

void Director::handleLifecycle(LifecycleEvent event) {
  // Quitting never reaches the handler. For the other events a set handler replaces the built-in
  // pause and resume entirely.
  if (event == LifecycleEvent::QuitRequested) {
    end();
  } else if (lifecycleHandler_) {
    lifecycleHandler_(event);
  } else if (event == LifecycleEvent::EnteredBackground) {
    pause();
  } else {
    resume();
  }
}

void Director::update(double seconds) {
  workers_.runHandBacks();
  scheduler_.step(seconds);
  if (transition_ != nullptr) {
    transition_->advance(seconds);
  }
  if (frameHook_) {
    frameHook_(seconds);
  }
}

// --- Input -------------------------------------------------------------------------

// Events are handled in the order they came: input that arrived before the
// app went to the background (such as the cancels of the fingers still
// down) is still heard; input while paused or ended is dropped. Touches
// that follow each other with the same phase and different fingers form one
// event, as a phone reports several fingers moving at once.
void Director::handleEvents(const std::vector<PlatformEvent>& events) {
  // During a transition the root is null: no scene hears input, but the dispatcher still tracks
  // the fingers. The pointer holds for the whole loop because scenes are only swapped in the
  // flush.
  Node* root = transition_ != nullptr ? nullptr : running_.get();
  std::vector<TouchPoint> batch;
  TouchPhase phase = TouchPhase::Began;
  const auto sendBatch = [&] {
    if (!batch.empty()) {
      events_.dispatchTouches(root, phase, batch);
      batch.clear();
    }
  };
  for (const PlatformEvent& event : events) {
    if (const auto* lifecycle = std::get_if<LifecycleEvent>(&event)) {
      // Touches gathered so far go out first, while the loop is not yet paused by this event.
      sendBatch();
      handleLifecycle(*lifecycle);
    } else if (paused_ || ended_) {
      continue;
    } else if (const auto* touch = std::get_if<TouchInput>(&event)) {
      const bool fingerRepeats = std::any_of(batch.begin(), batch.end(),
                                             [touch](const TouchPoint& p) { return p.finger == touch->finger; });
      // One batch holds one phase and each finger at most once. Moves of fingers 1, 2, 1 become
      // the batches {1, 2} and {1}, so no position is lost; a Began after them starts another
      // batch.
      if (touch->phase != phase || fingerRepeats) {
        sendBatch();
      }
      phase = touch->phase;
      batch.push_back({touch->finger, windowPixelToWorld(touch->windowPixel)});
    } else if (const auto* key = std::get_if<KeyInput>(&event)) {
      sendBatch();
      events_.dispatchKey(root, *key);
    }
  }
  sendBatch();
}

// --- View and drawing ----------------------------------------------------------------

Size Director::windowSize() const { return designSize_ ? *designSize_ : platform_.windowSize(); }

void Director::draw() {
  Renderer& renderer = platform_.renderer();
  renderer.resetFrameStats();
  // The target is set before its size is read, because the fit must match the surface this frame
  // is drawn on.
  renderer.setTarget(nullptr);
  const DesignFit fit{windowSize(), renderer.targetSize()};
  if (transition_ != nullptr && outgoing_ != nullptr) {
    // Done before the clear and before the DrawContext exists, since the target must not change
    // while a context draws.
    transition_->prepare(renderer, *outgoing_, fit);
  }
  renderer.clear(Color4B{0, 0, 0, 255});
  DrawContext context(renderer, fit.designToPixels());
  if (transition_ != nullptr && outgoing_ != nullptr && running_ != nullptr) {
    transition_->draw(context, *outgoing_, *running_, fit);
  } else if (running_ != nullptr) {
    running_->visit(context, AffineTransform::identity());
  }
  if (overlay_ != nullptr) {
    overlay_->visit(context, AffineTransform::identity());
  }
  if (captureRequested_) {
    // Read before present: what the back buffer holds afterwards is undefined.
    captureRequested_ = false;
    // Taken after the overlay was drawn, so the picture includes it.
    capturedFrame_ = renderer.readPixels();
  }
  renderer.present();
}

std::optional<Image> Director::takeCapturedFrame() {
  std::optional<Image> frame = std::move(capturedFrame_);
  // A moved-from optional still counts as holding a value; without the reset a second call would
  // return an emptied image instead of nullopt.
  capturedFrame_.reset();
  return frame;
}

// --- End of frame ------------------------------------------------------------------------

void Director::flushEndOfFrame() {
  events_.endFrame();
  // Checked after drawing, so the transition's last state is shown before it goes. A transition
  // started by applySceneChange below is first checked in the next frame, which is why even a
  // zero-length one lasts until then.
  if (transition_ != nullptr && transition_->finished()) {
    finishTransition();
  }
  applySceneChange();
  if (ended_) {
    shutDownScenes();
  }
  // Destroying what was removed may remove more (a node's destructor
  // dropping its own children); loop until nothing is left.
  while (!endOfFrameGarbage_.empty()) {
    auto garbage = std::move(endOfFrameGarbage_);
    garbage.clear();
  }
}

}  // namespace engine
