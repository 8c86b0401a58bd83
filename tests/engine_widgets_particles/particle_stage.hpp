#pragma once
// A running scene on the real headless platform (64 x 64 design points on a
// 64 x 64 frame buffer, so one pixel a point) with the engine services over
// a temporary resource folder that each test fills with particle
// descriptions and pictures.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/context.hpp"
#include "engine/core/director.hpp"
#include "engine/core/layer.hpp"
#include "engine/platform/headless_platform.hpp"
#include "engine/image/png_writer.hpp"
#include "engine/render/texture_cache.hpp"
#include "engine/services/file_system.hpp"
#include "engine/services/log.hpp"
#include "engine/services/plist_writer.hpp"
#include "engine/services/recording_audio_player.hpp"
#include "engine/services/settings_store.hpp"
#include "engine/widgets/font_cache.hpp"
#include "engine/widgets/particles/particle_system.hpp"

namespace engine::testing {

constexpr int kStageSide = 64;
constexpr Color4B kBlack{0, 0, 0, 255};
constexpr Color4B kRed{255, 0, 0, 255};
constexpr Color4B kBlue{0, 0, 255, 255};

inline Image solidPicture(int width, int height, Color4B colour) {
  Image image{width, height, {}};
  for (int i = 0; i < width * height; ++i) {
    image.rgba.insert(image.rgba.end(), {colour.r, colour.g, colour.b, colour.a});
  }
  return image;
}

// One particle that stands still for 100 s, 8 points wide, showing
// "red.png"; tests change what they need.
inline PlistValue stillDescription() {
  PlistValue description;
  description.set("maxParticles", PlistValue::integer(1));
  description.set("particleLifespan", PlistValue::real(100));
  description.set("startParticleSize", PlistValue::real(8));
  description.set("textureFileName", PlistValue::string("red.png"));
  return description;
}

// A fresh folder for the life of a test.
struct ScratchFolder {
  std::filesystem::path path =
      std::filesystem::temp_directory_path() / ("gem-particles-" + std::to_string(::getpid()));
  ScratchFolder() {
    std::filesystem::remove_all(path);
    std::filesystem::create_directories(path);
  }
  ~ScratchFolder() { std::filesystem::remove_all(path); }
};

class ParticleStage : public ::testing::Test {
 protected:
  ParticleStage()
      : platform(kStageSide, kStageSide),
        director(platform),
        files({folder_.path}, folder_.path / "writable"),
        textures(platform.renderer(), [this](std::string_view name) { return files.resolve(name); },
                 [](const std::string& line) { log(line); }),
        store(folder_.path / "store.sqlite"),
        context{platform, director, files, textures, fonts, audio, store} {
    director.setDesignSize({kStageSide, kStageSide});
    director.runWithScene(Scene::create());
    scene = director.runningScene();
    setParticleSeed(1);
    writePicture("red.png", solidPicture(4, 4, kRed));
    writePicture("blue.png", solidPicture(4, 4, kBlue));
  }

  void writePicture(const std::string& name, const Image& image) {
    std::filesystem::create_directories((folder_.path / name).parent_path());
    ASSERT_TRUE(savePngFile(image, folder_.path / name).ok) << name;
  }
  void writeDescription(const std::string& name, const PlistValue& description) {
    std::filesystem::create_directories((folder_.path / name).parent_path());
    ASSERT_TRUE(writePlistFile(folder_.path / name, description)) << name;
  }
  void writeText(const std::string& name, const std::string& text) {
    std::ofstream out(folder_.path / name, std::ios::binary);
    out << text;
    ASSERT_TRUE(out.good()) << name;
  }

  // A system from `name`, added to `holder` (the scene by default) at `position`.
  ParticleSystem* addSystem(const std::string& name, Vec2 position, Node* holder = nullptr) {
    ParticleSystem* system = (holder != nullptr ? holder : scene)->addChild(ParticleSystem::create(context, name));
    system->setPosition(position);
    return system;
  }

  void runFrames(int count) {
    for (int i = 0; i < count; ++i) {
      director.runFrame();
    }
  }
  Image drawFrame() {
    platform.requestFrame();
    director.runFrame();
    return platform.readScreen();
  }
  void addBackground() { scene->addChild(ColorLayer::create(kBlack), -1); }

  ScratchFolder folder_;
  HeadlessPlatform platform;
  Director director;
  FileSystem files;
  TextureCache textures;
  FontCache fonts;
  RecordingAudioPlayer audio;
  SettingsStore store;
  Context context;
  Scene* scene = nullptr;
};

// The pixel showing design point `point` (y up).
inline Color4B pixelAt(const Image& screen, Vec2 point) {
  return screen.pixel(static_cast<int>(point.x), kStageSide - 1 - static_cast<int>(point.y));
}

}  // namespace engine::testing
