// Installs the UI font as "IMPACT.TTF" with its licence beside it.
#include "font.hpp"

#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>

#include "generator.hpp"
#include "shell/resource_names.hpp"

namespace assetgen {
namespace {

// Binary mode keeps the bytes exact, with no newline translation. A file that cannot be opened
// throws with its path; an empty one gives an empty string.
std::string readFile(const char* path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    throw std::runtime_error(std::string("cannot read ") + path + " (see tools/setup.sh)");
  }
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void installFont(const Output& output) {
  // The font is read before write is called, so a missing font writes nothing. A missing licence
  // text throws later, when the font has already been written.
  output.write(gem::resources::IMPACT, readFile(kUiFontFile));
  const std::string notice =
      "IMPACT.TTF is Roboto Condensed Bold, copied unchanged from the Debian package\n"
      "fonts-roboto-unhinted (" +
      std::string(kUiFontFile) +
      ").\n\n"
      "Copyright 2015 Google Inc.\n"
      "Licensed under the Apache License, Version 2.0; the full text follows.\n\n";
  output.write("IMPACT.TTF.LICENSE", notice + readFile(kApacheLicenseFile));
}

ASSETGEN_STEP("font", 0, installFont);

}  // namespace
}  // namespace assetgen
