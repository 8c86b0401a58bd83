#pragma once
// Where the engine finds its files: the resource search path (read-only
// resources shipped with the game) and the writable directory (the store,
// photos, anything the game saves).
//
// Resource names are relative names looked up in each folder of the search
// path in order. A name never escapes those folders: ".." that climbs out,
// an absolute path outside them and a symbolic link pointing outside are all
// refused with a log line.

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class FileSystem {
 public:
  // Largest file readFile returns unless told otherwise (level files and
  // particle descriptions are far smaller).
  static constexpr std::size_t kDefaultReadLimit = 64u << 20;

  FileSystem(std::vector<std::filesystem::path> searchPath, std::filesystem::path writableDirectory);

  // The usual set-up: `resourceFolder` searched alone, and SDL's per-user
  // preference folder as the writable one (when SDL has none, a folder in
  // the system's temporary folder, with a log line).
  static FileSystem standard(std::filesystem::path resourceFolder, const char* organisation,
                             const char* application);

  // SDL's per-user preference folder for the organisation and application,
  // created if missing; nullopt (with a log line) when SDL cannot give one.
  static std::optional<std::filesystem::path> preferenceDirectory(const char* organisation,
                                                                   const char* application);

  const std::vector<std::filesystem::path>& searchPath() const { return searchPath_; }
  void setSearchPath(std::vector<std::filesystem::path> folders);

  // The full path of the first existing file called `name` in the search
  // path; an absolute `name` must lie inside one of its folders. nullopt
  // when it is missing or would escape the folders.
  std::optional<std::filesystem::path> resolve(std::string_view name) const;

  const std::filesystem::path& writableDirectory() const { return writableDirectory_; }
  // Creates the folder when it is missing; false (with a log line) when it
  // cannot be created.
  bool setWritableDirectory(std::filesystem::path folder);
  // `name` inside the writable directory.
  std::filesystem::path writablePath(std::string_view name) const { return writableDirectory_ / name; }

  static bool exists(const std::filesystem::path& file);
  // Removes a file; true when it is gone afterwards (also when it never
  // existed). A folder is not removed.
  static bool remove(const std::filesystem::path& file);
  // The whole file, or nullopt (with a log line) when it is missing,
  // unreadable or larger than `limit`.
  static std::optional<std::string> readFile(const std::filesystem::path& file,
                                             std::size_t limit = kDefaultReadLimit);

 private:
  std::vector<std::filesystem::path> searchPath_;
  std::filesystem::path writableDirectory_;
};

}  // namespace engine
