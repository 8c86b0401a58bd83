// assetgen: draws and composes every resource of the game into one folder.
//
//   assetgen OUT_DIR [STEP...]
//
// With step names, runs only those steps (for working on one kind of
// resource); without, runs all of them. Same input, same bytes, every time.
#include <algorithm>
#include <cstdio>
#include <exception>
#include <map>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "generator.hpp"

namespace {

bool wanted(const assetgen::Step& step, const std::set<std::string>& only) {
  return only.empty() || only.contains(step.name);
}

// Runs the steps of one order together, each on its own thread.
void runGroup(const std::vector<const assetgen::Step*>& group, const assetgen::Output& output) {
  std::vector<std::exception_ptr> failures(group.size());
  std::vector<std::thread> threads;
  for (std::size_t i = 0; i < group.size(); ++i) {
    threads.emplace_back([&, i] {
      try {
        group[i]->run(output);
      } catch (...) {
        failures[i] = std::current_exception();
      }
    });
  }
  for (auto& thread : threads) {
    thread.join();
  }
  for (const auto& failure : failures) {
    if (failure) {
      std::rethrow_exception(failure);
    }
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fputs("usage: assetgen OUT_DIR [STEP...]\n", stderr);
    return 2;
  }
  const assetgen::Output output{argv[1]};
  const std::set<std::string> only(argv + 2, argv + argc);

  std::map<int, std::vector<const assetgen::Step*>> groups;
  for (const auto& step : assetgen::registeredSteps()) {
    if (wanted(step, only)) {
      groups[step.order].push_back(&step);
    }
  }
  try {
    std::filesystem::create_directories(output.dir());
    for (const auto& [order, group] : groups) {
      runGroup(group, output);
    }
  } catch (const std::exception& error) {
    std::fprintf(stderr, "assetgen: %s\n", error.what());
    return 1;
  }
  return 0;
}
