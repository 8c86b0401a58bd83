// Decoding the largest picture, the decoration page (1936 x 2260 RGBA),
// from its bytes in memory: through the engine's decoder (25 ms budget,
// and at least twice as fast as libpng alone), and through libpng's
// simplified reader alone, for comparison.
#include <benchmark/benchmark.h>

#include <stdexcept>
#include <vector>

#include "bench/support/bench_budget.hpp"
#include "engine/image/image_file.hpp"
#include "tests/support/libpng_reference.hpp"
#include "tests/support/temporary_folder.hpp"
#include "tests/support/test_environment.hpp"

namespace {

std::vector<std::uint8_t> pageBytes() {
  std::vector<std::uint8_t> bytes = gem::testing::readBytes(std::string(gem::testing::resourceDir()) + "/DM_Page.png");
  if (bytes.empty()) throw std::runtime_error("DM_Page.png is missing from the resources");
  return bytes;
}

void BM_DecodePage(benchmark::State& state) {
  const std::vector<std::uint8_t> bytes = pageBytes();
  for (auto _ : state) {
    engine::ImageLoadResult result = engine::decodeImage(bytes, "DM_Page.png");
    if (!result.ok()) {
      state.SkipWithError(result.error.c_str());
      break;
    }
    benchmark::DoNotOptimize(result.image->rgba.data());
  }
  gem::bench::setTimeBudgetFasterThan(state, 25, "DecodePageLibpng", 2);
}

void BM_DecodePageLibpng(benchmark::State& state) {
  const std::vector<std::uint8_t> bytes = pageBytes();
  for (auto _ : state) {
    gem::testing::LibpngDecode png = gem::testing::decodeWithLibpng(bytes.data(), bytes.size());
    if (!png.rgba) {
      state.SkipWithError(png.error.c_str());
      break;
    }
    benchmark::DoNotOptimize(png.rgba->data());
  }
}

BENCHMARK(BM_DecodePage)->Unit(benchmark::kMillisecond)->Apply(gem::bench::medianOfFive);
BENCHMARK(BM_DecodePageLibpng)->Unit(benchmark::kMillisecond)->Apply(gem::bench::medianOfFive);

}  // namespace
BENCHMARK_MAIN();
