// The settings store against the usual alternative, a property-list file
// rewritten atomically on every flush, both holding 10,000 keys.
//
// What a flushed write survives differs: the game's store (write-ahead
// log, synchronous=NORMAL) keeps it through a crash of the process but may
// lose the last flushes to a power loss; the rewrite syncs the file and its
// folder, so it keeps them through a power loss too. The store is measured
// again at that durability (synchronous=FULL: the log synced at every
// commit). Each row's counter durable_on_power_loss says which it is.
//
// Two workloads, as the game produces them: the install defaults (851
// writes, each followed by a flush) and one stone placement (three writes,
// each followed by a flush). Files live in a fresh folder under $TMPDIR
// (or /tmp), so the figures include the real file system.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "bench/support/bench_budget.hpp"
#include "engine/services/plist_value.hpp"
#include "engine/services/plist_writer.hpp"
#include "engine/services/settings_store.hpp"
#include "tests/support/temporary_folder.hpp"

namespace {

namespace fs = std::filesystem;

constexpr int kStoredKeys = 10'000;

std::string key(const char* prefix, int level, int index) {
  return std::string(prefix) + std::to_string(level) + "_" + std::to_string(index);
}

// 10,000 keys shaped like the game's: per-kind counters first, then slots.
std::vector<std::string> storedKeyNames() {
  std::vector<std::string> names;
  for (int level = 1; level <= 48; ++level) {
    for (int kind = 1; kind <= 25; ++kind) names.push_back(key("Shape_Counter_", level, kind));
  }
  for (int level = 1; names.size() < kStoredKeys; ++level) {
    for (int slot = 1; slot <= 200 && names.size() < kStoredKeys; ++slot) names.push_back(key("Diamond_Enable_", level, slot));
  }
  return names;
}

template <engine::StoreDurability durability>
struct SqliteStore {
  static constexpr bool durableOnPowerLoss = durability == engine::StoreDurability::PowerLoss;
  engine::SettingsStore store;
  explicit SqliteStore(const fs::path& folder) : store(folder / engine::SettingsStore::kDefaultFileName, durability) {
    for (const std::string& name : storedKeyNames()) store.setInt(name, -1);
    store.flush();
  }
  void writeAndFlush(const std::string& name, int value) {
    store.setInt(name, value);
    store.flush();
  }
};

// The alternative: every flush rewrites the whole file (temporary file,
// fsync, rename, fsync of the folder).
struct PlistFileStore {
  static constexpr bool durableOnPowerLoss = true;
  fs::path file;
  engine::PlistValue keys;
  explicit PlistFileStore(const fs::path& folder) : file(folder / "settings.plist") {
    for (const std::string& name : storedKeyNames()) keys.set(name, engine::PlistValue::integer(-1));
    engine::writePlistFile(file, keys);
  }
  void writeAndFlush(const std::string& name, int value) {
    keys.set(name, engine::PlistValue::integer(value));
    engine::writePlistFile(file, keys);
  }
};

// The install defaults: 851 writes, each flushed.
template <typename Store>
void installDefaults(Store& store, int round) {
  store.writeAndFlush("Install_Defalut_Value", round);
  for (int level = 1; level <= 34; ++level) {
    for (int kind = 1; kind <= 25; ++kind) store.writeAndFlush(key("Shape_Counter_", level, kind), round);
  }
}

// One stone placement: the kind's counter, the slot and the level's count.
template <typename Store>
void stonePlacement(Store& store, int round) {
  const int slot = round % 200 + 1;
  store.writeAndFlush("Shape_Counter_7_2", slot);
  store.writeAndFlush(key("Diamond_Enable_", 7, slot), 1);
  store.writeAndFlush("View_Done_Counter_7", slot);
}

// Fills a fresh store with the 10,000 keys, then times the workload.
template <typename Store, void (*workload)(Store&, int)>
void measure(benchmark::State& state) {
  gem::testing::TemporaryFolder folder;
  Store store(folder.path());
  int round = 0;
  for (auto _ : state) workload(store, ++round);
  state.counters["durable_on_power_loss"] = Store::durableOnPowerLoss ? 1 : 0;
}

using GameStore = SqliteStore<engine::StoreDurability::ProcessCrash>;
using SyncedStore = SqliteStore<engine::StoreDurability::PowerLoss>;

constexpr double kInstallBudgetMilliseconds = 50.0;
constexpr double kPlacementBudgetMilliseconds = 0.2;
// The store should be at least this many times as fast as the rewrite.
constexpr double kGoalSpeedUp = 100.0;

void installOnStore(benchmark::State& state) {
  measure<GameStore, installDefaults>(state);
  gem::bench::setTimeBudgetFasterThan(state, kInstallBudgetMilliseconds, "InstallDefaults851/PlistFileRewrite",
                                      kGoalSpeedUp);
}

void placementOnStore(benchmark::State& state) {
  measure<GameStore, stonePlacement>(state);
  gem::bench::setTimeBudgetFasterThan(state, kPlacementBudgetMilliseconds, "StonePlacement3/PlistFileRewrite",
                                      kGoalSpeedUp);
}

void configure(benchmark::internal::Benchmark* benchmark) {
  benchmark->Unit(benchmark::kMillisecond)->Apply(gem::bench::medianOfFive);
}

BENCHMARK(installOnStore)->Name("InstallDefaults851/SettingsStore")->Apply(configure);
BENCHMARK(measure<SyncedStore, installDefaults>)->Name("InstallDefaults851/SettingsStoreSyncFull")->Apply(configure);
BENCHMARK(measure<PlistFileStore, installDefaults>)->Name("InstallDefaults851/PlistFileRewrite")->Apply(configure);
BENCHMARK(placementOnStore)->Name("StonePlacement3/SettingsStore")->Apply(configure);
BENCHMARK(measure<SyncedStore, stonePlacement>)->Name("StonePlacement3/SettingsStoreSyncFull")->Apply(configure);
BENCHMARK(measure<PlistFileStore, stonePlacement>)->Name("StonePlacement3/PlistFileRewrite")->Apply(configure);

}  // namespace

BENCHMARK_MAIN();
