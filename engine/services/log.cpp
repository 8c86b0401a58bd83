/*
 * Passes finished lines to a single sink, kept with its mutex in one function-local slot. log()
 * and setLogSink() take the same lock, so the sink isn't swapped while a line is going through it.
 * A sink must therefore not call either of them, as the mutex isn't recursive. LogCapture installs
 * a sink that stores lines.
 */
#include "engine/services/log.hpp"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <memory>
#include <mutex>

namespace engine {
namespace {

void writeToStderr(std::string_view line) {
  std::fprintf(stderr, "%.*s\n", static_cast<int>(line.size()), line.data());
}

struct SinkSlot {
  std::mutex mutex;
  LogSink sink = writeToStderr;
};

SinkSlot& slot() {
  static SinkSlot instance;
  return instance;
}

}  // namespace

void log(std::string_view line) {
  SinkSlot& s = slot();
  const std::lock_guard lock(s.mutex);
  s.sink(line);
}

void logf(const char* format, ...) {
  va_list args;
  va_start(args, format);
  va_list measure;
  // Measuring uses up a va_list, so it works on a copy and leaves args for the second pass.
  va_copy(measure, args);
  const int length = std::vsnprintf(nullptr, 0, format, measure);
  va_end(measure);
  std::string line(length > 0 ? static_cast<std::size_t>(length) : 0, '\0');
  // For "%d" with 42, length is 2; the third byte is the terminator, which lands on the string's
  // own.
  if (length > 0) std::vsnprintf(line.data(), line.size() + 1, format, args);
  va_end(args);
  log(line);
}

LogSink setLogSink(LogSink sink) {
  SinkSlot& s = slot();
  const std::lock_guard lock(s.mutex);
  LogSink previous = std::move(s.sink);
  s.sink = sink ? std::move(sink) : LogSink(writeToStderr);
  return previous;
}

struct LogCapture::Lines {
  mutable std::mutex mutex;
  std::vector<std::string> lines;
};

LogCapture::LogCapture() : lines_(std::make_shared<Lines>()) {
  // The sink shares ownership of the lines, so it stays valid even if it outlives the capture.
  previous_ = setLogSink([lines = lines_](std::string_view line) {
    const std::lock_guard lock(lines->mutex);
    lines->lines.emplace_back(line);
  });
}

// Nested captures must end in reverse order, or an ended one's sink is put back.
LogCapture::~LogCapture() { setLogSink(std::move(previous_)); }

std::vector<std::string> LogCapture::lines() const {
  const std::lock_guard lock(lines_->mutex);
  return lines_->lines;
}

bool LogCapture::contains(std::string_view fragment) const {
  const std::lock_guard lock(lines_->mutex);
  return std::any_of(lines_->lines.begin(), lines_->lines.end(),
                     [fragment](const std::string& line) { return line.find(fragment) != std::string::npos; });
}

void LogCapture::clear() {
  const std::lock_guard lock(lines_->mutex);
  lines_->lines.clear();
}

}  // namespace engine
