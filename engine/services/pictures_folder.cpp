/*
 * Finds the pictures folder by trying an environment variable first, then the entry in
 * user-dirs.dirs. The environment comes in as a function, so the same search runs over the
 * process's variables or over supplied ones. Text from the file is trimmed and unquoted, and a
 * candidate from either source counts only if it exists as a directory.
 */
#include "engine/services/pictures_folder.hpp"

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <system_error>

namespace engine {

namespace {

constexpr std::string_view Pictures_Key = "XDG_PICTURES_DIR";
constexpr std::string_view Home_Prefix = "$HOME";

std::string_view trimmed(std::string_view text) {
  const auto first = text.find_first_not_of(" \t\r");
  if (first == std::string_view::npos) return {};
  const auto last = text.find_last_not_of(" \t\r");
  return text.substr(first, last - first + 1);
}

// `"$HOME/Pictures"` to /home/me/Pictures; nothing for anything else.
std::optional<std::filesystem::path> quotedFolder(std::string_view value, const std::string& home) {
  // The size check refuses a lone quote, which is both front and back and would make size() - 2
  // wrap around.
  if (value.size() < 2 || value.front() != '"' || value.back() != '"') return std::nullopt;
  std::string_view inner = value.substr(1, value.size() - 2);
  std::string folder;
  if (inner.substr(0, Home_Prefix.size()) == Home_Prefix) {
    // Without a home, "$HOME/Pictures" would turn into /Pictures.
    if (home.empty()) return std::nullopt;
    folder = home;
    inner.remove_prefix(Home_Prefix.size());
  }
  folder += inner;
  if (folder.empty() || folder.front() != '/') return std::nullopt;
  return std::filesystem::path(folder);
}

std::optional<std::filesystem::path> existingFolder(std::optional<std::filesystem::path> folder) {
  std::error_code error;
  // The error_code overload reports a failed lookup as false instead of throwing.
  if (folder && std::filesystem::is_directory(*folder, error)) return folder;
  return std::nullopt;
}

std::string readText(const std::filesystem::path& file) {
  std::ifstream in(file);
  std::ostringstream text;
  // A file that can't be opened yields empty text, in which no entry is found.
  text << in.rdbuf();
  return text.str();
}

}  // namespace

std::optional<std::filesystem::path> picturesFolderInUserDirs(std::string_view text, const std::string& home) {
  std::optional<std::filesystem::path> found;
  while (!text.empty()) {
    const auto end = text.find('\n');
    const std::string_view line = trimmed(text.substr(0, end));
    text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
    const auto equals = line.find('=');
    if (line.empty() || line.front() == '#' || equals == std::string_view::npos) continue;
    if (trimmed(line.substr(0, equals)) != Pictures_Key) continue;
    // The last matching line wins, even when it is unusable and clears an earlier folder.
    found = quotedFolder(trimmed(line.substr(equals + 1)), home);
  }
  return found;
}

std::optional<std::filesystem::path> picturesFolder(const EnvironmentLookup& environment) {
  // data() works as a C string here because the view covers a whole literal.
  if (const std::optional<std::string> named = environment(Pictures_Key.data()); named && !named->empty()) {
    // A named folder that doesn't exist falls through to the file.
    if (auto folder = existingFolder(std::filesystem::path(*named))) return folder;
  }
  const std::string home = environment("HOME").value_or("");
  const std::optional<std::string> config = environment("XDG_CONFIG_HOME");
  std::filesystem::path configFolder;
  if (config && !config->empty()) {
    configFolder = *config;
  } else if (!home.empty()) {
    configFolder = std::filesystem::path(home) / ".config";
  } else {
    return std::nullopt;
  }
  return existingFolder(picturesFolderInUserDirs(readText(configFolder / "user-dirs.dirs"), home));
}

std::optional<std::filesystem::path> picturesFolder() {
  return picturesFolder([](const char* name) -> std::optional<std::string> {
    const char* value = std::getenv(name);
    if (value == nullptr) return std::nullopt;
    return std::string(value);
  });
}

}  // namespace engine
