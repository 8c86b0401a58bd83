#pragma once
// Finding a sound's file through the resource search path, with one log
// line for each sound that cannot be played, however often it is asked for.
// Shared by the players that turn names into files, so a missing sound
// reads the same in every run, with or without an audio device.

#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <string_view>

namespace engine {

class FileSystem;

class SoundLookup {
 public:
  // `files` must outlive the lookup.
  explicit SoundLookup(const FileSystem& files) : files_(files) {}

  // The file of `name`; nullopt, after reporting it, when the resource
  // folders hold none.
  std::optional<std::filesystem::path> locate(const std::string& name);
  // Logs "audio: cannot play 'NAME': WHY" the first time `name` is reported.
  void report(const std::string& name, const char* why);
  bool wasReported(std::string_view name) const { return reported_.count(name) != 0; }

 private:
  const FileSystem& files_;
  std::set<std::string, std::less<>> reported_;
};

}  // namespace engine
