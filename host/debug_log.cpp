/*
 * Passes each line to the stored sink, or to standard error while that is empty.
 */
#include "host/debug_log.hpp"

#include <cstdio>
#include <utility>

namespace host {
namespace {

LogSink& currentSink() {
  static LogSink sink;
  return sink;
}

}  // namespace

void setLogSink(LogSink sink) { currentSink() = std::move(sink); }

void debugLog(std::string_view line) {
  if (const LogSink& sink = currentSink()) {
    sink(line);
    return;
  }
  // The precision bounds the output, as a string_view need not end in a null.
  std::fprintf(stderr, "%.*s\n", static_cast<int>(line.size()), line.data());
}

}  // namespace host
