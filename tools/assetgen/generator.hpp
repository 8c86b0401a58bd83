#pragma once
// The generator's backbone: every kind of resource (stones, designs, user
// interface pictures, particles, sounds, the font, the contact sheet) is a
// step that registers itself here and writes files through an Output.
//
// Steps run in ascending `order`; steps of the same order may run in
// parallel, so they must not read each other's files. The contact sheet,
// which reads what the others wrote, runs last.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace assetgen {

// The resource folder being filled. Writes only when the bytes differ from
// what is already there, so that an unchanged resource keeps its time stamp.
class Output {
 public:
  explicit Output(std::filesystem::path dir) : dir_(std::move(dir)) {}

  const std::filesystem::path& dir() const { return dir_; }
  std::filesystem::path path(std::string_view name) const { return dir_ / name; }
  void write(std::string_view name, std::span<const std::uint8_t> bytes) const;
  void write(std::string_view name, std::string_view text) const;

 private:
  std::filesystem::path dir_;
};

struct Step {
  std::string name;
  int order = 0;
  std::function<void(const Output&)> run;
};

// Adds a step to the registry; returns true so it can initialise a static.
bool registerStep(Step step);
const std::vector<Step>& registeredSteps();

}  // namespace assetgen

// Registers `function` (void(const Output&)) as a generator step.
#define ASSETGEN_STEP(name, order, function) \
  static const bool assetgen_registered_##function = ::assetgen::registerStep({name, order, function})
