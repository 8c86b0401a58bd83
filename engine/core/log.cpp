/*
 * Hands each message to the one installed sink or, when there is none, writes it to stderr with
 * its level.
 */
#include "engine/core/log.hpp"

#include <iostream>
#include <utility>

namespace engine {
namespace {

LogSink& installedSink() {
  // Built on first use, so logging already works while other static objects are being constructed.
  static LogSink sink;
  return sink;
}

const char* levelName(LogLevel level) {
  switch (level) {
    case LogLevel::Info: return "info";
    case LogLevel::Warning: return "warning";
    case LogLevel::Error: return "error";
  }
  return "?";
}

}  // namespace

void setLogSink(LogSink sink) { installedSink() = std::move(sink); }

void log(LogLevel level, std::string_view message) {
  if (installedSink()) {
    installedSink()(level, message);
    return;
  }
  std::cerr << "[engine " << levelName(level) << "] " << message << '\n';
}

}  // namespace engine
