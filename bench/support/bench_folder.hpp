#pragma once
// A fresh folder for a benchmark's files, so that the figures include the
// real file system: under $TMPDIR (or /tmp), removed with its contents.

#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace gem::bench {

class BenchFolder {
 public:
  explicit BenchFolder(const char* purpose) {
    const char* base = std::getenv("TMPDIR");
    std::string pattern = std::string(base != nullptr ? base : "/tmp") + "/gem-" + purpose + "-XXXXXX";
    if (::mkdtemp(pattern.data()) != nullptr) path_ = pattern;
  }
  ~BenchFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  BenchFolder(const BenchFolder&) = delete;
  BenchFolder& operator=(const BenchFolder&) = delete;
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

}  // namespace gem::bench
