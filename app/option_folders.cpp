/*
 * Checks the folder options against the file system, --resources before --data-dir, and returns
 * the first complaint or nothing.
 */
#include "app/option_folders.hpp"

#include <system_error>

#include "app/quoted_text.hpp"

namespace gem::app {
namespace fs = std::filesystem;

std::optional<CommandLineError> checkOptionFolders(const Options& options) {
  // With an error code these calls do not throw; a failed lookup simply counts as false.
  std::error_code error;
  if (options.resourceDir && !fs::is_directory(*options.resourceDir, error)) {
    // Asked only to choose the ending of the message.
    const bool there = fs::exists(*options.resourceDir, error);
    return CommandLineError{"--resources needs a folder of the game's resources; " +
                            app::quoted(options.resourceDir->string()) +
                            (there ? " is not a folder" : " does not exist")};
  }
  // The exists test lets a directory that is still to be made pass.
  if (options.dataDir && fs::exists(*options.dataDir, error) && !fs::is_directory(*options.dataDir, error)) {
    return CommandLineError{"--data-dir needs a folder to save in; " + app::quoted(options.dataDir->string()) +
                            " is not a folder"};
  }
  return std::nullopt;
}

}  // namespace gem::app
