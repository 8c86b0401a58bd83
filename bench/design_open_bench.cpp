// Opening the largest design: the decoration scene's creation step for the
// level with the most slots (level file, pictures, slots, panel), with no
// picture in the texture cache, as the level screen leaves it (100 ms
// budget). The scene is made, not run; it is destroyed untimed.
#include <benchmark/benchmark.h>

#include <memory>

#include "bench/support/bench_budget.hpp"
#include "bench/support/design_stage.hpp"
#include "engine/core/layer.hpp"
#include "engine/render/texture_cache.hpp"
#include "shell/game_state.hpp"

namespace {

void BM_DesignOpenLargest(benchmark::State& state) {
  gem::bench::DesignStage stage;
  const int level = stage.levelWithMostSlots();
  stage.saveProgress(level, [](int slot) { return slot % 2 == 0; });
  for (auto _ : state) {
    state.PauseTiming();
    stage.context().textures.removeAll();
    gem::_Diamond_Level = level;
    state.ResumeTiming();
    std::unique_ptr<engine::Scene> scene = gem::Diamond_Move::createScene(stage.context());
    benchmark::DoNotOptimize(scene.get());
    state.PauseTiming();
    scene.reset();
    state.ResumeTiming();
  }
  gem::bench::setTimeBudget(state, 100);
  state.counters["level"] = level;
  state.counters["slots"] = gem::_Total_Diamond;
  state.counters["textures"] = static_cast<double>(stage.context().textures.size());
}

BENCHMARK(BM_DesignOpenLargest)->Unit(benchmark::kMillisecond)->Apply(gem::bench::medianOfFive);

}  // namespace
BENCHMARK_MAIN();
