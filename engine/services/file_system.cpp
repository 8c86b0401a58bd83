/*
 * Looks up resources along an ordered list of folders and manages the folder the game writes to. A
 * lookup first checks that a candidate is a regular file, then compares real paths to keep it
 * within the folder being searched. Expected failures come back as false or nullopt, through the
 * error_code overloads of std::filesystem, and many of them leave a log line. Removing and reading
 * take a path as given and do not go through the search path.
 */
#include "engine/services/file_system.hpp"

#include <SDL.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>
#include <system_error>

#include "engine/services/log.hpp"

namespace engine {
namespace fs = std::filesystem;
namespace {

// Whether `file`, after following links and "..", lies inside `folder`.
bool liesInside(const fs::path& file, const fs::path& folder) {
  // canonical needs an existing path, so a file that vanished since the caller's check counts as
  // outside.
  std::error_code error;
  const fs::path realFile = fs::canonical(file, error);
  if (error) return false;
  const fs::path realFolder = fs::canonical(folder, error);
  if (error) return false;
  // Compares whole path components, not characters: /data/res is no prefix of
  // /data/resource/a.png, because "res" and "resource" differ. The file must also have components
  // left over, so the folder itself does not count as inside.
  const auto [folderEnd, fileEnd] =
      std::mismatch(realFolder.begin(), realFolder.end(), realFile.begin(), realFile.end());
  return folderEnd == realFolder.end() && fileEnd != realFile.end();
}

bool isRegularFile(const fs::path& file) {
  std::error_code error;
  return fs::is_regular_file(file, error);
}

}  // namespace

FileSystem::FileSystem(std::vector<fs::path> searchPath, fs::path writableDirectory)
    : searchPath_(std::move(searchPath)) {
  // The result is dropped here: an unusable folder leaves a log line but does not stop
  // construction.
  setWritableDirectory(std::move(writableDirectory));
}

FileSystem FileSystem::standard(fs::path resourceFolder, const char* organisation, const char* application) {
  auto writable = preferenceDirectory(organisation, application);
  if (!writable) {
    std::error_code error;
    writable = fs::temp_directory_path(error) / application;
    logf("file system: saving into '%s' instead", writable->c_str());
  }
  return FileSystem({std::move(resourceFolder)}, std::move(*writable));
}

std::optional<fs::path> FileSystem::preferenceDirectory(const char* organisation, const char* application) {
  char* folder = SDL_GetPrefPath(organisation, application);
  if (folder == nullptr) {
    logf("file system: no per-user preference folder (%s)", SDL_GetError());
    return std::nullopt;
  }
  fs::path result(folder);
  // SDL allocated the string, so SDL must free it, after the path has copied it.
  SDL_free(folder);
  return result;
}

void FileSystem::setSearchPath(std::vector<fs::path> folders) { searchPath_ = std::move(folders); }

std::optional<fs::path> FileSystem::resolve(std::string_view name) const {
  const fs::path requested(name);
  if (requested.empty()) return std::nullopt;
  bool escaped = false;
  for (const fs::path& folder : searchPath_) {
    const fs::path candidate = requested.is_absolute() ? requested : folder / requested;
    // Missing files are skipped before the containment check, so a plain miss is not reported as
    // an escape.
    if (!isRegularFile(candidate)) continue;
    if (liesInside(candidate, folder)) return candidate;
    // Keeps searching, since a later folder may hold an acceptable file; the refusal is logged
    // only if none does.
    escaped = true;
  }
  if (escaped) logf("file system: refused '%.*s': it lies outside the resource folders",
                    static_cast<int>(name.size()), name.data());
  return std::nullopt;
}

bool FileSystem::setWritableDirectory(fs::path folder) {
  // Stored before the checks, so writableDirectory() returns this folder even when the call
  // returns false.
  writableDirectory_ = std::move(folder);
  std::error_code error;
  fs::create_directories(writableDirectory_, error);
  if (error || !fs::is_directory(writableDirectory_, error)) {
    logf("file system: cannot use '%s' as the writable folder (%s)", writableDirectory_.c_str(),
         error ? error.message().c_str() : "not a folder");
    return false;
  }
  return true;
}

bool FileSystem::exists(const fs::path& file) {
  std::error_code error;
  return fs::exists(file, error);
}

bool FileSystem::remove(const fs::path& file) {
  std::error_code error;
  if (fs::is_directory(file, error)) {
    logf("file system: not removing '%s': it is a folder", file.c_str());
    return false;
  }
  // A missing file sets no error, so removing it counts as success.
  fs::remove(file, error);
  if (error) {
    logf("file system: cannot remove '%s' (%s)", file.c_str(), error.message().c_str());
    return false;
  }
  return true;
}

std::optional<std::string> FileSystem::readFile(const fs::path& file, std::size_t limit) {
  std::error_code error;
  if (!fs::is_regular_file(file, error)) {
    logf("file system: '%s' is missing or not a file", file.c_str());
    return std::nullopt;
  }
  // Checking the size first avoids reading a file that is already too large.
  const auto size = fs::file_size(file, error);
  if (error || size > limit) {
    logf("file system: '%s' is unreadable or larger than %zu bytes", file.c_str(), limit);
    return std::nullopt;
  }
  std::ifstream in(file, std::ios::binary);
  if (!in.is_open()) {
    logf("file system: cannot read '%s' (%s)", file.c_str(), std::strerror(errno));
    return std::nullopt;
  }
  std::string bytes;
  bytes.reserve(static_cast<std::size_t>(size));  // at most `limit`, checked above
  bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  // The size is checked again because the file may have grown since it was measured.
  if (in.bad() || bytes.size() > limit) {
    logf("file system: cannot read '%s'", file.c_str());
    return std::nullopt;
  }
  return bytes;
}

}  // namespace engine
