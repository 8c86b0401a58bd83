#pragma once
// Loading a particle description file by resource name: the property list
// read through the file system, its keys fed to the particle config reader,
// and the texture name resolved the way particle editors mean it (beside
// the description first). Every problem goes to the log, naming the file.

#include <optional>
#include <string>
#include <string_view>

#include "engine/services/file_system.hpp"
#include "engine/widgets/particles/particle_config.hpp"

namespace engine {

// The description's config, or nullopt (logged) when the file is missing,
// malformed or holds no dictionary. Values the reader had to default or
// clamp are logged and the config is still returned.
std::optional<ParticleConfig> loadParticleDescription(const FileSystem& files, std::string_view descriptionName);

// The resource name of `textureFileName`: the file in the description's own
// folder when it exists there, otherwise the name as written.
std::string particleTextureName(const FileSystem& files, std::string_view descriptionName,
                                std::string_view textureFileName);

}  // namespace engine
