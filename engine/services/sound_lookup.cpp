/*
 * Resolves sound names to files; failed lookups and failures reported by callers share one set of
 * names.
 */
#include "engine/services/sound_lookup.hpp"

#include "engine/services/file_system.hpp"
#include "engine/services/log.hpp"

namespace engine {

std::optional<std::filesystem::path> SoundLookup::locate(const std::string& name) {
  auto file = files_.resolve(name);
  if (!file) report(name, "not found in the resource folders");
  return file;
}

void SoundLookup::report(const std::string& name, const char* why) {
  // A second failure of a name stays silent, even with another reason.
  if (reported_.insert(name).second) logf("audio: cannot play '%s': %s", name.c_str(), why);
}

}  // namespace engine
