#pragma once
// The engine's diagnostic log: one line per message, to stderr unless a sink
// is installed (the game routes it to the platform's debug log, tests capture
// it). Bad input is reported here and never stops the frame loop.

#include <functional>
#include <string_view>

namespace engine {

enum class LogLevel { Info, Warning, Error };

using LogSink = std::function<void(LogLevel, std::string_view)>;

// Replaces the sink; an empty function restores the stderr sink.
void setLogSink(LogSink sink);
void log(LogLevel level, std::string_view message);

}  // namespace engine
