/*
 * Connects property list files to the config reader and logs what goes wrong under the
 * description's name. An unreadable file or a root that is no dictionary ends the load, while
 * problems with single values are only logged.
 */
#include "engine/widgets/particles/particle_description.hpp"

#include <filesystem>

#include "engine/services/log.hpp"
#include "engine/services/plist_reader.hpp"
#include "engine/widgets/particles/particle_config_reader.hpp"

namespace engine {
namespace {

void logProblem(std::string_view descriptionName, std::string_view problem) {
  log("particle description \"" + std::string(descriptionName) + "\": " + std::string(problem));
}

// The returned function refers to the dictionary, which must therefore outlive it. A value that
// has no text form is treated like a missing key.
ParticleKeyLookup lookupIn(const PlistValue& dictionary) {
  return [&dictionary](std::string_view key) -> std::optional<std::string> {
    const PlistValue* value = dictionary.find(key);
    if (value == nullptr) {
      return std::nullopt;
    }
    const std::optional<std::string_view> text = value->toText();
    return text ? std::optional<std::string>(*text) : std::nullopt;
  };
}

}  // namespace

std::optional<ParticleConfig> loadParticleDescription(const FileSystem& files, std::string_view descriptionName) {
  const PlistReadResult read = readPlistResource(files, descriptionName);
  if (!read) {
    logProblem(descriptionName, read.message + "; the effect stays empty");
    return std::nullopt;
  }
  if (!read.value.isDictionary()) {
    logProblem(descriptionName, "the root is no dictionary; the effect stays empty");
    return std::nullopt;
  }
  // The lookup is used up within this call, while read still owns the dictionary.
  ParticleConfigReading reading = readParticleConfig(lookupIn(read.value));
  for (const std::string& problem : reading.problems) {
    logProblem(descriptionName, problem);
  }
  return std::move(reading.config);
}

std::string particleTextureName(const FileSystem& files, std::string_view descriptionName,
                                std::string_view textureFileName) {
  const std::filesystem::path folder = std::filesystem::path(descriptionName).parent_path();
  // For "effects/fire.plist" and "spark.png", "effects/spark.png" is tried first. A description
  // without a folder goes straight to the name as written. generic_string joins with forward
  // slashes on every platform.
  if (!folder.empty()) {
    const std::string beside = (folder / textureFileName).generic_string();
    if (files.resolve(beside)) {
      return beside;
    }
  }
  return std::string(textureFileName);
}

}  // namespace engine
