#pragma once
// Collects the debug log lines written while it lives.

#include <string>
#include <vector>

#include "host/debug_log.hpp"

namespace gem::testing {

class LogCapture {
 public:
  LogCapture() {
    host::setLogSink([this](std::string_view line) { lines_.emplace_back(line); });
  }
  ~LogCapture() { host::setLogSink({}); }
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  const std::vector<std::string>& lines() const { return lines_; }

 private:
  std::vector<std::string> lines_;
};

}  // namespace gem::testing
