/*
 * Collects the generator steps in one shared list and writes their results to disk. Steps are
 * added by registerStep, normally while statics are initialised, and read back through
 * registeredSteps. Both forms of Output::write end in the byte version, which compares with the
 * existing file first.
 */
#include "generator.hpp"

#include <fstream>
#include <iterator>
#include <stdexcept>

namespace assetgen {
namespace {

// A local static is built on first use, so steps can register from other source files whatever the
// order of static initialisation.
std::vector<Step>& registry() {
  static std::vector<Step> steps;
  return steps;
}

// A file that cannot be opened counts as different, so a missing one gets written.
bool sameContent(const std::filesystem::path& path, std::span<const std::uint8_t> bytes) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    return false;
  }
  const std::vector<char> existing{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  return existing.size() == bytes.size() &&
         std::equal(existing.begin(), existing.end(), bytes.begin(),
                    [](char a, std::uint8_t b) { return static_cast<std::uint8_t>(a) == b; });
}

}  // namespace

void Output::write(std::string_view name, std::span<const std::uint8_t> bytes) const {
  const auto target = path(name);
  if (sameContent(target, bytes)) {
    return;
  }
  std::filesystem::create_directories(target.parent_path());
  std::ofstream out(target, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  if (!out) {
    throw std::runtime_error("cannot write " + target.string());
  }
}

void Output::write(std::string_view name, std::string_view text) const {
  write(name, std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
}

bool registerStep(Step step) {
  registry().push_back(std::move(step));
  return true;
}

const std::vector<Step>& registeredSteps() { return registry(); }

}  // namespace assetgen
