#pragma once
// Where the desktop keeps the user's pictures: the XDG pictures directory,
// named by XDG_PICTURES_DIR in the environment or in the user-dirs.dirs file
// of the configuration folder ($XDG_CONFIG_HOME, else ~/.config). Pictures
// the player asks to keep go there, so they turn up with the user's others.

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// The value of an environment variable, or nothing when it is not set.
using EnvironmentLookup = std::function<std::optional<std::string>(const char* name)>;

// The folder XDG_PICTURES_DIR names in the text of a user-dirs.dirs file
// (lines `XDG_PICTURES_DIR="$HOME/Pictures"`, `#` comments), with a leading
// $HOME replaced by `home`; nothing when the file names none, names a
// relative path, or the entry is not a closed quoted string.
std::optional<std::filesystem::path> picturesFolderInUserDirs(std::string_view text, const std::string& home);

// The pictures folder from the environment or the user-dirs.dirs file, when
// either names one that exists as a folder; nothing otherwise.
std::optional<std::filesystem::path> picturesFolder(const EnvironmentLookup& environment);

// picturesFolder over the process's own environment.
std::optional<std::filesystem::path> picturesFolder();

}  // namespace engine
