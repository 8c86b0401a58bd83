#pragma once
// Shared by the fuzz targets: reporting a broken property, and the quiet
// engine log they run under.
//
// A broken property prints what broke and aborts, which libFuzzer records
// as a crash and saves with the input that caused it.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/services/log.hpp"

namespace fuzz {

[[noreturn]] inline void fail(const std::string& what) {
  std::fprintf(stderr, "fuzz property broken: %s\n", what.c_str());
  std::abort();
}

inline void require(bool holds, std::string_view property) {
  if (!holds) fail(std::string(property));
}

inline std::string_view textOf(const std::uint8_t* data, std::size_t size) {
  return {reinterpret_cast<const char*>(data), size};
}

// Rejected input logs a line each time; thousands of runs a second would
// bury the fuzzer's own report, so the log goes nowhere.
inline void silenceEngineLog() {
  static const bool kSilenced = [] {
    engine::setLogSink([](std::string_view) {});
    return true;
  }();
  (void)kSilenced;
}

}  // namespace fuzz
