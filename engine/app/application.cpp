/*
 * Builds the services in member order, because later ones use earlier ones: textures, audio and
 * settings all need the file system, and the context refers to every service. Lifecycle events
 * from the director are passed on to the derived game's hooks. A run launches the game first and
 * enters the director's loop only if that succeeded.
 */
#include "engine/app/application.hpp"

#include "engine/services/atomic_write.hpp"
#include "engine/services/open_audio_player.hpp"
#include "engine/services/recording_audio_player.hpp"

namespace engine {
namespace {

constexpr const char* kOrganisation = "GemAtelier";
constexpr const char* kApplicationName = "GemAtelier";

FileSystem makeFileSystem(const ApplicationSettings& settings) {
  FileSystem files = settings.writableDirectory.empty()
                         ? FileSystem::standard({}, kOrganisation, kApplicationName)
                         : FileSystem({}, settings.writableDirectory);
  files.setSearchPath(settings.resourceFolders);
  files.setWritableDirectory(files.writableDirectory());  // creates it when missing
  // A replaced file (a photo) whose writer was killed midway left its
  // temporary file; nothing else would ever remove it.
  removeLeftoverTemporaryFiles(files.writableDirectory());
  return files;
}

std::unique_ptr<AudioPlayer> makeAudio(const ApplicationSettings& settings, const FileSystem& files) {
  std::unique_ptr<AudioPlayer> player;
  if (settings.audio == AudioOutput::Recording) {
    player = std::make_unique<RecordingAudioPlayer>(files);
  } else {
    player = openAudioPlayer(files);
  }
  // The explicit move is needed because a conditional expression would otherwise try to copy the
  // unique_ptr.
  return settings.wrapAudio ? settings.wrapAudio(std::move(player)) : std::move(player);
}

// The resolver holds a reference, so the file system must outlive the texture cache; files_ is
// declared before textures_ and is therefore destroyed after it.
TextureCache::Resolver resolverFor(const FileSystem& files) {
  return [&files](std::string_view name) { return files.resolve(name); };
}

}  // namespace

Application::Application(Platform& platform, const ApplicationSettings& settings)
    : director_(platform),
      files_(makeFileSystem(settings)),
      textures_(platform.renderer(), resolverFor(files_), {}, director_.workers()),
      audio_(makeAudio(settings, files_)),
      store_(files_.writablePath(SettingsStore::kDefaultFileName)),
      context_{platform, director_, files_, textures_, fonts_, *audio_, store_} {
  // The hooks are pure virtual here, so no event may arrive before the derived object is
  // constructed.
  director_.setLifecycleHandler([this](LifecycleEvent event) {
    if (event == LifecycleEvent::EnteredBackground) {
      applicationDidEnterBackground();
    } else if (event == LifecycleEvent::EnteredForeground) {
      applicationWillEnterForeground();
    }
  });
}

Application::~Application() = default;

int Application::run() {
  if (!launch()) {
    return 1;
  }
  director_.run();
  return 0;
}

}  // namespace engine
