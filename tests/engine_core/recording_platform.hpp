#pragma once
// A platform for engine tests and benchmarks that records instead of
// drawing: every submission is kept with its vertices, textures are plain
// objects of a given size, the clock advances by a fixed step and input is
// queued by hand.

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/platform/platform.hpp"

namespace engine::testing {

class FakeTexture : public Texture {
 public:
  FakeTexture(int width, int height, std::string name = {}) : width_(width), height_(height), name_(std::move(name)) {}
  int pixelWidth() const override { return width_; }
  int pixelHeight() const override { return height_; }
  const std::string& name() const { return name_; }

 private:
  int width_;
  int height_;
  std::string name_;
};

struct Submission {
  const Texture* texture = nullptr;
  BlendMode blend = BlendMode::Alpha;
  // Vertices in index order: three per triangle.
  std::vector<Vertex> vertices;
  const Texture* target = nullptr;  // nullptr: the screen
  std::optional<Rect> clip;
};

class RecordingRenderer : public Renderer {
 public:
  explicit RecordingRenderer(Size screen) : screen_(screen) {}

  std::unique_ptr<Texture> createTexture(Image image) override {
    return std::make_unique<FakeTexture>(image.width, image.height);
  }
  std::unique_ptr<Texture> createTarget(int width, int height) override {
    return std::make_unique<FakeTexture>(width, height, "target");
  }
  void setTarget(Texture* target) override { target_ = target; }
  Texture* target() const override { return target_; }
  Size targetSize() const override {
    return target_ != nullptr ? Size{static_cast<float>(target_->pixelWidth()), static_cast<float>(target_->pixelHeight())}
                              : screen_;
  }
  void clear(Color4B) override {}
  void setClip(std::optional<Rect> pixelRect) override { clip_ = pixelRect; }
  void submit(const Texture* texture, BlendMode blend, std::span<const Vertex> vertices,
              std::span<const int> indices) override {
    if (recordVertices) {
      Submission submission{texture, blend, {}, target_, clip_};
      for (int index : indices) {
        submission.vertices.push_back(vertices[static_cast<std::size_t>(index)]);
      }
      submissions.push_back(std::move(submission));
    }
    ++stats_.drawCalls;
    stats_.triangles += static_cast<int>(indices.size() / 3);
  }
  void flush() override {}
  Image readPixels() override { return {}; }
  void present() override { ++presentedFrames; }
  const RenderStats& frameStats() const override { return stats_; }
  // The director calls this as it starts drawing a frame.
  void resetFrameStats() override {
    stats_ = {};
    submissions.clear();
  }

  // What the last drawn frame submitted, to any target.
  std::vector<Submission> submissions;
  int presentedFrames = 0;
  // Benchmarks switch this off to measure traversal without the copies.
  bool recordVertices = true;

 private:
  Size screen_;
  Texture* target_ = nullptr;
  std::optional<Rect> clip_;
  RenderStats stats_;
};

class RecordingPlatform : public Platform {
 public:
  explicit RecordingPlatform(Size window = {640, 1136}) : window_(window), renderer_(window) {}

  Size windowSize() const override { return window_; }
  Renderer& renderer() override { return renderer_; }
  RecordingRenderer& recorder() { return renderer_; }
  void pollEvents(std::vector<PlatformEvent>& out) override {
    out.insert(out.end(), queued.begin(), queued.end());
    queued.clear();
  }
  double waitForNextFrame(double interval) override {
    requestedIntervals.push_back(interval);
    return frameSeconds;
  }
  bool wantsFrameDrawn() const override { return drawFrames; }
  bool openUrl(const std::string& address) override {
    openedUrls.push_back(address);
    return true;
  }

  void touch(TouchPhase phase, std::int64_t finger, Vec2 windowPixel) {
    queued.emplace_back(TouchInput{phase, finger, windowPixel});
  }
  void key(KeyCode code, bool pressed) { queued.emplace_back(KeyInput{code, pressed}); }

  std::vector<PlatformEvent> queued;
  double frameSeconds = 1.0 / 60.0;
  bool drawFrames = true;
  std::vector<double> requestedIntervals;
  std::vector<std::string> openedUrls;

 private:
  Size window_;
  RecordingRenderer renderer_;
};

}  // namespace engine::testing
