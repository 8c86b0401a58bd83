#pragma once
// The folders of the command line, looked at before anything starts: a
// resource folder that is not there (or is a file) and a writable directory
// that names a file are bad command lines, since the game would run without
// its pictures or save nothing. A writable directory that does not exist
// yet is fine: the game makes it.

#include <optional>

#include "app/command_line.hpp"

namespace gem::app {

std::optional<CommandLineError> checkOptionFolders(const Options& options);

}  // namespace gem::app
