#pragma once
// The engine's debug log: one process-wide sink that receives whole lines.
//
// The default sink writes each line to stderr (the desktop build's log). A
// test installs a LogCapture to collect the lines instead. Any thread may log;
// lines are delivered one at a time under a lock.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

using LogSink = std::function<void(std::string_view line)>;

void log(std::string_view line);
// printf-style formatting; the result is one line.
void logf(const char* format, ...) __attribute__((format(printf, 1, 2)));

// Replaces the sink and returns the previous one. An empty sink restores the
// stderr sink.
LogSink setLogSink(LogSink sink);

// Collects every line logged while it lives, then puts the previous sink back.
class LogCapture {
 public:
  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  std::vector<std::string> lines() const;
  // Whether some captured line contains `fragment`.
  bool contains(std::string_view fragment) const;
  void clear();

 private:
  struct Lines;
  std::shared_ptr<Lines> lines_;
  LogSink previous_;
};

}  // namespace engine
