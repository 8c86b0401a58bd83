#pragma once
// What game code reaches while it builds and runs its scenes: the director,
// the resource folders and writable directory, the picture and font caches,
// the audio player and the settings store.
//
// Scenes receive the context when they are made and keep the reference; the
// engine's widgets take it in their factories when they load a resource by
// name. The Application owns the real objects; tests assemble a context from
// a headless platform, a recording audio player and a store in a temporary
// folder.

namespace engine {

class AudioPlayer;
class Director;
class FileSystem;
class FontCache;
class Platform;
class SettingsStore;
class TextureCache;

struct Context {
  Platform& platform;
  Director& director;
  FileSystem& files;
  TextureCache& textures;
  FontCache& fonts;
  AudioPlayer& audio;
  SettingsStore& store;
};

}  // namespace engine
