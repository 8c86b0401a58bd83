// The decoration screen's busiest frame: the level with the most slots,
// every slot filled but those of its largest kind (and of one more kind, so
// that the design never completes), the auto-fill placing the largest
// kind's stones one every 0.05 s (started by a tap on its button), every
// placement burst and the hint effect
// alive, the panel up. Cases: update only (1 ms budget), update plus
// drawing by the headless platform's software renderer at 640 x 1136 (8 ms
// budget), and update plus drawing in a 640 x 1136 window on a virtual
// display by SDL's OpenGL and OpenGL ES 2 renderers on the software
// rasteriser with four threads (6 ms and 1.8 screens drawn), where a frame
// counts once it is presented and the rasteriser has finished it. The draw
// submissions of a drawn frame (batches of one texture and blend mode) are
// a counter, and so are those of them that a kept picture of the frame's
// start showed instead, the stretched copies kept, and the area drawn in
// screens (every pixel the renderer was asked to fill, overlaps counted
// each time).
//
// Untimed between frames: the bursts and the hint are lit again every
// kRelightFrames frames, and the design is opened afresh when the auto-fill
// has placed every stone of its kind.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <stdexcept>
#include <string>

#include "bench/support/bench_budget.hpp"
#include "bench/support/design_stage.hpp"
#include "tests/support/virtual_display.hpp"
#include "engine/core/sprite.hpp"
#include "engine/render/renderer.hpp"
#include "engine/render/sdl_renderer.hpp"
#include "engine/widgets/button.hpp"
#include "engine/widgets/particles/particle_system.hpp"
#include "engine/services/settings_store.hpp"
#include "shell/game_state.hpp"
#include "shell/stored_keys.hpp"

namespace {

using gem::Diamond_Move;

constexpr double kPlayableSeconds = 5.1;  // entry over, panel up, input on
constexpr int kRelightFrames = 20;         // well inside a burst's life
constexpr int kWarmFrames = 6;             // every lit burst has emitted
constexpr int kAutoFillStock = 1000;

int slotsOf(int kind) { return gem::_Total_Stone[kind]; }
int kindOf(int slot) { return gem::_Diamond_Shape_Change[slot]; }

class BusiestFrame {
 public:
  // `renderDriver`: empty for the software renderer on a surface, else the
  // SDL driver that draws in a window (the display must be in use).
  explicit BusiestFrame(const std::string& renderDriver)
      : stage_(renderDriver), level_(stage_.levelWithMostSlots()), inWindow_(!renderDriver.empty()) {
    reopen();
  }

  // One frame, drawn or not; a drawn one in a window is finished.
  void frame(bool draw) {
    if (draw) stage_.game().platform().requestFrame();
    stage_.game().frames(1);
    if (draw && inWindow_) gem::testing::finishGlDrawing();
    ++framesSinceRelight_;
  }

  // Untimed upkeep: a fresh design when the auto-fill is done, the bursts
  // and the hint lit again when they have burnt for a while.
  bool needsUpkeep() const { return framesSinceRelight_ >= kRelightFrames || !autoFillBusy(); }
  void upkeep() {
    if (!autoFillBusy()) reopen();
    relight();
  }

  int level() const { return level_; }
  // False when the tap did not start the auto-fill (the numbers would
  // measure another frame).
  bool autoFillStarted() const { return scene_ != nullptr && scene_->autoFillRunning(); }
  int drawSubmissions() { return stage_.game().platform().renderer().frameStats().drawCalls; }
  double screensDrawn() {
    engine::Platform& platform = stage_.game().platform();
    const engine::Size screen = platform.windowSize();
    return platform.renderer().frameStats().pixelsDrawn / (screen.width * screen.height);
  }
  // Of those, the ones shown by the kept picture of the frame's start.
  double reusedSubmissions() { return static_cast<double>(sdlRenderer().reusedDrawings()); }
  double stretchedCopies() { return static_cast<double>(sdlRenderer().stretchedCopies()); }
  double liveParticles() const {
    std::size_t count = scene_->hintParticle()->particleCount();
    for (const engine::ParticleSystem* burst : scene_->placeParticles()) count += burst->particleCount();
    return static_cast<double>(count);
  }

 private:
  const engine::SdlRenderer& sdlRenderer() {
    return static_cast<const engine::SdlRenderer&>(stage_.game().platform().renderer());
  }

  bool autoFillBusy() const { return scene_ != nullptr && scene_->backdropSprite()->hasRunningActions(); }

  void reopen() {
    gem::Plist_Data_Fetch(stage_.context().files, level_);
    largest_ = 1;
    for (int kind = 2; kind <= gem::_Total_Diamond_Shape; ++kind) {
      if (slotsOf(kind) > slotsOf(largest_)) largest_ = kind;
    }
    int keptEmpty = largest_ == 1 ? 2 : 1;
    for (int kind = 1; kind <= gem::_Total_Diamond_Shape; ++kind) {
      if (kind != largest_ && slotsOf(kind) < slotsOf(keptEmpty)) keptEmpty = kind;
    }
    stage_.saveProgress(level_, [&](int slot) { return kindOf(slot) != largest_ && kindOf(slot) != keptEmpty; });
    stage_.game().store().setInt(gem::keys::Autofill_COUNTER, kAutoFillStock);
    stage_.game().store().flush();
    scene_ = stage_.open(level_);
    stage_.game().advance(kPlayableSeconds);
    scene_->Panel_Button_Click(*scene_->kindBoxes()[largest_], engine::TouchEventType::Ended);
    startAutoFill();
  }

  // A tap on the auto-fill button, with stock left: every empty slot of
  // the selected kind is queued on the backdrop 0.05 s apart.
  void startAutoFill() {
    const engine::Sprite& button = *scene_->autoFillButton();
    stage_.game().tap(button.parent()->convertToWorldSpace(button.position()));
  }

  // Every burst the placements light, on filled slots, and the hint on
  // the first empty one.
  void relight() {
    Diamond_Move& dm = *scene_;
    int slot = 1;
    for (int lit = 0; lit < gem::kPlaceParticleCount; ++lit, slot = slot % gem::_Total_Diamond + 1) {
      dm.Stone_Particle(slot);
    }
    dm.hintParticle()->setPosition(gem::_Diamond_Position[slot]);
    dm.hintParticle()->resetSystem();
    for (int i = 0; i < kWarmFrames; ++i) stage_.game().frames(1);
    framesSinceRelight_ = 0;
  }

  gem::bench::DesignStage stage_;
  int level_;
  int largest_ = 1;
  Diamond_Move* scene_ = nullptr;
  int framesSinceRelight_ = kRelightFrames;
  bool inWindow_;
};

void measureBusiestFrames(benchmark::State& state, BusiestFrame& busiest, bool draw) {
  if (!busiest.autoFillStarted()) {
    state.SkipWithError("the tap on the auto-fill button started no auto-fill");
    return;
  }
  for (auto _ : state) {
    if (busiest.needsUpkeep()) {
      state.PauseTiming();
      busiest.upkeep();
      state.ResumeTiming();
    }
    busiest.frame(draw);
  }
  state.counters["level"] = busiest.level();
  state.counters["particles"] = busiest.liveParticles();
  if (draw) {
    state.counters["draw_submissions"] = busiest.drawSubmissions();
    state.counters["reused_submissions"] = busiest.reusedSubmissions();
    state.counters["screens_drawn"] = busiest.screensDrawn();
    state.counters["stretched_copies"] = busiest.stretchedCopies();
  }
}

void busiestFrames(benchmark::State& state, bool draw, double budgetMs) {
  BusiestFrame busiest("");
  measureBusiestFrames(state, busiest, draw);
  gem::bench::setTimeBudget(state, budgetMs);
}

constexpr double kAcceleratedBudgetMs = 6.0;
constexpr double kAcceleratedBudgetScreens = 1.8;

// In a window on the virtual display, drawn by SDL's `renderDriver`.
void acceleratedBusiestFrames(benchmark::State& state, const char* renderDriver) {
  const gem::testing::VirtualDisplay& display = gem::testing::sharedVirtualDisplay();
  if (!display.ready()) {
    state.SkipWithError(display.problem().c_str());
    return;
  }
  display.useInThisProcess();
  std::unique_ptr<BusiestFrame> busiest;
  try {
    busiest = std::make_unique<BusiestFrame>(renderDriver);
  } catch (const std::runtime_error& error) {
    state.SkipWithError(error.what());
    return;
  }
  measureBusiestFrames(state, *busiest, true);
  gem::bench::setTimeAndCounterBudgets(state, kAcceleratedBudgetMs, "screens_drawn", kAcceleratedBudgetScreens);
}

void BM_DesignBusiestFrameUpdate(benchmark::State& state) { busiestFrames(state, false, 1.0); }
void BM_DesignBusiestFrameUpdateAndDraw(benchmark::State& state) { busiestFrames(state, true, 8.0); }
void BM_DesignBusiestFrameOpenGL(benchmark::State& state) { acceleratedBusiestFrames(state, "opengl"); }
void BM_DesignBusiestFrameOpenGLES2(benchmark::State& state) { acceleratedBusiestFrames(state, "opengles2"); }

BENCHMARK(BM_DesignBusiestFrameUpdate)->Unit(benchmark::kMillisecond)->Apply(gem::bench::medianOfFive);
BENCHMARK(BM_DesignBusiestFrameUpdateAndDraw)->Unit(benchmark::kMillisecond)->Apply(gem::bench::medianOfFive);
// A fixed number of frames: the rasteriser's threads share the machine, and
// frames whose times spread widely made Google Benchmark settle on different
// iteration counts for the repetitions, which it then refused to aggregate.
constexpr int kAcceleratedFrames = 300;
void acceleratedFrames(benchmark::internal::Benchmark* benchmark) {
  benchmark->Unit(benchmark::kMillisecond)->Iterations(kAcceleratedFrames)->Apply(gem::bench::medianOfFive);
}
BENCHMARK(BM_DesignBusiestFrameOpenGL)->Apply(acceleratedFrames);
BENCHMARK(BM_DesignBusiestFrameOpenGLES2)->Apply(acceleratedFrames);

}  // namespace
BENCHMARK_MAIN();
