#pragma once
// User text inside an error message: in single quotes, bytes outside
// printable ASCII written as \xNN, cut after 40 bytes, so a binary file or a
// huge argument still gives a short, readable line.

#include <string>
#include <string_view>

namespace gem::app {

std::string quoted(std::string_view text);

}  // namespace gem::app
