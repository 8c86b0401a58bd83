#pragma once
// The one place where the game and its host write debug log lines.
//
// Lines go to standard error until the program points the log at another
// sink (the engine's debug log once it exists, a capture in tests). Set the
// sink before the game starts; replacing it while another thread logs is not
// supported.

#include <functional>
#include <string_view>

namespace host {

using LogSink = std::function<void(std::string_view line)>;

// An empty sink restores standard error.
void setLogSink(LogSink sink);
void debugLog(std::string_view line);

}  // namespace host
