// Every resource the scenes name exists in the generated folder and loads:
// pictures decode, particle descriptions parse with every emitter key and a
// texture beside them, sounds decode in the game's audio library, the font
// opens and has lower-case letters, with its licence beside it.
#include <SDL.h>
#include <SDL_mixer.h>
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <pugixml.hpp>
#include <string>

#include "shell/resource_names.hpp"
#include "shell/screen_fit.hpp"
#include "tests/assets_ui/decoders.hpp"

namespace gem::testing {
namespace {

namespace names = gem::resources;

// The length test must come first: with a shorter text the subtraction would wrap round and substr
// would throw. For "a.jpg" and ".jpg" it compares from position 5 - 4 = 1.
bool endsWith(std::string_view text, std::string_view end) {
  return text.size() >= end.size() && text.substr(text.size() - end.size()) == end;
}

// The decoder is chosen by the name alone, and case counts: whatever doesn't end in ".jpg" is read
// as a PNG and gives std::nullopt if it isn't one.
std::optional<Picture> readPicture(const std::string& name) {
  return endsWith(name, ".jpg") ? readJpeg(resourcePath(name)) : readPng(resourcePath(name));
}

TEST(ResourceFiles, EveryInterfacePictureDecodes) {
  for (const auto name : names::kInterfacePictures) {
    const auto picture = readPicture(std::string(name));
    // Fatal, because the next line dereferences the picture; the names after a failing one are
    // then not tried.
    ASSERT_TRUE(picture.has_value()) << name;
    EXPECT_GT(picture->width, 0) << name;
  }
}

// Looks at the bytes rather than the name: a JPEG starts with the marker FF D8, and FF opens the
// marker after it. A PNG saved under a .jpg name would fail here.
TEST(ResourceFiles, TheDecorationBackdropIsARealJpeg) {
  std::FILE* file = std::fopen(resourcePath(std::string(names::DM_BG)).c_str(), "rb");
  ASSERT_NE(file, nullptr);
  unsigned char magic[3] = {};
  // Not fatal, so that the file is still closed. After a short read the missing bytes are compared
  // as the zeros they were set to.
  EXPECT_EQ(std::fread(magic, 1, 3, file), 3u);
  std::fclose(file);
  EXPECT_EQ(magic[0], 0xFF);
  EXPECT_EQ(magic[1], 0xD8);
  EXPECT_EQ(magic[2], 0xFF);
}

// Shown at their own size in a root layer that carries the screen fit, the
// backgrounds reach the edges of every phone from 9:21 to the design's
// proportions and of a 4:3 tablet.
TEST(ResourceFiles, BackgroundsCoverEveryPhoneAndTabletAtTheirOwnSize) {
  constexpr engine::Size windows[] = {{1080, 2520}, {1080, 2340}, {640, 1136}, {1536, 2048}};
  for (const auto name : {names::LD_BG, names::MS_BG, names::LS_BG, names::DM_BG}) {
    const auto picture = readPicture(std::string(name));
    ASSERT_TRUE(picture.has_value()) << name;
    for (const engine::Size window : windows) {
      const Screen_Fit fit = Compute_Screen_Fit(window);
      SCOPED_TRACE(std::string(name) + " on " + std::to_string(static_cast<int>(window.width)) + "x" +
                   std::to_string(static_cast<int>(window.height)));
      // Dividing by the fit's scale turns the design size into the length the picture must have in
      // the layer's own units: at a scale of 0.8, a design width of 640 asks for 640 / 0.8 = 800
      // pixels.
      EXPECT_GE(picture->width, kDesignSize.width / fit.Max_ScaleX);
      EXPECT_GE(picture->height, kDesignSize.height / fit.Max_ScaleY);
    }
  }
}

// The blank back's size is the pan-and-zoom layer's bounds, which must be
// the design area; its light has faded out at its edges, so that a window
// showing more than the design area never shows where it ends.
TEST(ResourceFiles, TheBlankBackIsTheDesignAreaAndClearAtItsEdges) {
  const auto blank = readPicture(std::string(names::DM_Blank_Bg));
  ASSERT_TRUE(blank.has_value());
  ASSERT_EQ(blank->width, 640);
  ASSERT_EQ(blank->height, 1136);
  int opaqueAtEdges = 0;
  // The halves aim at pixel centres, with y counted from the bottom: 0.5 is the lowest row, and
  // 1136 - 0.5 = 1135.5 rounds down to 1135, the top row. Each comparison adds 0 or 1. Corner
  // pixels are counted again by the loop over the sides, which doesn't matter as the sum must be
  // 0.
  for (int x = 0; x < blank->width; ++x) {
    opaqueAtEdges += blank->alphaAt(x + 0.5, 0.5) > 0;
    opaqueAtEdges += blank->alphaAt(x + 0.5, blank->height - 0.5) > 0;
  }
  for (int y = 0; y < blank->height; ++y) {
    opaqueAtEdges += blank->alphaAt(0.5, y + 0.5) > 0;
    opaqueAtEdges += blank->alphaAt(blank->width - 0.5, y + 0.5) > 0;
  }
  EXPECT_EQ(opaqueAtEdges, 0) << "edge pixels of the blank back that are not clear";
  // The middle of the 640 x 1136 picture. Without this check a wholly transparent picture would
  // pass.
  EXPECT_GT(blank->alphaAt(320, 568), 0) << "no light behind the page";
}

// The keys of the common emitter description, all of which the engine reads.
constexpr const char* kEmitterKeys[] = {"maxParticles",
                                        "duration",
                                        "emitterType",
                                        "angle",
                                        "angleVariance",
                                        "speed",
                                        "speedVariance",
                                        "gravityx",
                                        "gravityy",
                                        "radialAcceleration",
                                        "radialAccelVariance",
                                        "tangentialAcceleration",
                                        "tangentialAccelVariance",
                                        "particleLifespan",
                                        "particleLifespanVariance",
                                        "startColorRed",
                                        "startColorGreen",
                                        "startColorBlue",
                                        "startColorAlpha",
                                        "startColorVarianceRed",
                                        "startColorVarianceGreen",
                                        "startColorVarianceBlue",
                                        "startColorVarianceAlpha",
                                        "finishColorRed",
                                        "finishColorGreen",
                                        "finishColorBlue",
                                        "finishColorAlpha",
                                        "finishColorVarianceRed",
                                        "finishColorVarianceGreen",
                                        "finishColorVarianceBlue",
                                        "finishColorVarianceAlpha",
                                        "startParticleSize",
                                        "startParticleSizeVariance",
                                        "finishParticleSize",
                                        "finishParticleSizeVariance",
                                        "rotationStart",
                                        "rotationStartVariance",
                                        "rotationEnd",
                                        "rotationEndVariance",
                                        "sourcePositionVariancex",
                                        "sourcePositionVariancey",
                                        "maxRadius",
                                        "maxRadiusVariance",
                                        "minRadius",
                                        "minRadiusVariance",
                                        "rotatePerSecond",
                                        "rotatePerSecondVariance",
                                        "blendFuncSource",
                                        "blendFuncDestination",
                                        "textureFileName"};

// Reads the top dictionary of a property list as text, without converting any value. A file that
// can't be loaded, or has no dictionary, gives an empty map, which the caller takes as a failure
// to parse. If a key occurs twice, the later value stays.
std::map<std::string, std::string> readDictionary(const std::string& name) {
  pugi::xml_document doc;
  std::map<std::string, std::string> entries;
  if (!doc.load_file(resourcePath(name).c_str())) return entries;
  for (auto key = doc.child("plist").child("dict").child("key"); key; key = key.next_sibling("key")) {
    // The value is the element right after its key. One without text of its own, such as an empty
    // string element, is stored as an empty string, so its key still counts as present.
    entries[key.text().get()] = key.next_sibling().text().get();
  }
  return entries;
}

TEST(ResourceFiles, ParticleDescriptionsHaveEveryKeyAndTheirTexture) {
  for (const auto name : names::kParticleDescriptions) {
    const auto entries = readDictionary(std::string(name));
    ASSERT_FALSE(entries.empty()) << name << " does not parse";
    // Not fatal, so one run lists every key a description lacks. If one of the keys read below is
    // among them, at() throws and GoogleTest ends the test as failed.
    for (const char* key : kEmitterKeys) EXPECT_TRUE(entries.contains(key)) << name << " lacks " << key;
    // The texture name is looked up in the resource folder itself, so it has to be a path relative
    // to that folder.
    const auto texture = readPng(resourcePath(entries.at("textureFileName")));
    EXPECT_TRUE(texture.has_value()) << name << ": texture " << entries.at("textureFileName");
    EXPECT_GT(std::stoi(entries.at("maxParticles")), 0) << name;
    EXPECT_GT(std::stod(entries.at("particleLifespan")), 0.0) << name;
    const int type = std::stoi(entries.at("emitterType"));
    EXPECT_TRUE(type == 0 || type == 1) << name;
  }
}

// Opens SDL's audio and the mixer round each test that uses this fixture, so the picture and font
// tests can run without an audio device. If a fatal check in SetUp fails, GoogleTest skips the
// test body but still calls TearDown.
class AudioDevice : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(SDL_Init(SDL_INIT_AUDIO), 0) << SDL_GetError();
    // Has to come before any effect is loaded, because Mix_LoadWAV converts samples to the format
    // of the opened device: here 44100 Hz in stereo, with a buffer of 1024 sample frames.
    ASSERT_EQ(Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024), 0) << Mix_GetError();
    Mix_Init(MIX_INIT_MP3);
  }
  void TearDown() override {
    // Closes in the reverse sense of SetUp: the device goes before the SDL subsystem it runs on.
    // Chunks and music must have been freed by then.
    Mix_CloseAudio();
    Mix_Quit();
    SDL_Quit();
  }
};

TEST_F(AudioDevice, TheMusicAndEveryEffectLoadInTheGamesAudioLibrary) {
  Mix_Music* music = Mix_LoadMUS(resourcePath(std::string(names::MainBgSound)).c_str());
  // A failed music load is recorded without ending the test, so the effects are still tried; hence
  // the null check before freeing.
  EXPECT_NE(music, nullptr) << Mix_GetError();
  if (music != nullptr) Mix_FreeMusic(music);
  for (const auto& name : names::allEffectSoundNames()) {
    Mix_Chunk* chunk = Mix_LoadWAV(resourcePath(name).c_str());
    ASSERT_NE(chunk, nullptr) << name << ": " << Mix_GetError();
    // alen is the length in bytes of the decoded samples, so a file that opens but holds no sound
    // fails here.
    EXPECT_GT(chunk->alen, 0u) << name;
    Mix_FreeChunk(chunk);
  }
}

TEST(ResourceFiles, TheFontOpensWithLowerCaseLettersAndShipsItsLicence) {
  ASSERT_EQ(TTF_Init(), 0) << TTF_GetError();
  TTF_Font* font = TTF_OpenFont(resourcePath(std::string(names::IMPACT)).c_str(), 35);
  ASSERT_NE(font, nullptr) << TTF_GetError();
  // Besides the lower-case letters, the sample takes two capitals, the digits, the percent sign
  // and the full stop. All are ASCII, so the cast to Uint16 leaves the character code unchanged.
  for (const char letter : std::string("abcdefghijklmnopqrstuvwxyzAD0123456789%.")) {
    EXPECT_TRUE(TTF_GlyphIsProvided(font, static_cast<Uint16>(letter))) << letter;
  }
  // The font must be closed while the library is still running, so this comes before TTF_Quit.
  TTF_CloseFont(font);
  TTF_Quit();
  // A missing licence needs no check of its own: the stream then yields no characters, the text
  // stays empty and the search below fails.
  std::ifstream licence(resourcePath("IMPACT.TTF.LICENSE"));
  const std::string text{std::istreambuf_iterator<char>(licence), std::istreambuf_iterator<char>()};
  EXPECT_NE(text.find("Apache License"), std::string::npos);
}

// The per-level pictures and level files of all 48 levels.
TEST(ResourceFiles, EveryLevelHasItsFileBorderAndOverlay) {
  namespace fs = std::filesystem;
  // These two names carry no level number, so they are checked once, outside the loop.
  EXPECT_TRUE(readPng(resourcePath(std::string(names::DM_Page))).has_value());
  EXPECT_TRUE(readPng(resourcePath(std::string(names::DM_Stone_1))).has_value());
  for (int level = 1; level <= names::kLevelCount; ++level) {
    // The level file is only checked for being there, not parsed, while the border and the overlay
    // are decoded in full. Of the overlays only number 1 is tried for each level.
    EXPECT_TRUE(fs::exists(resourcePath(names::formatName(names::Diamond_Data_Store_Pattern, level)))) << level;
    EXPECT_TRUE(readPng(resourcePath(names::formatName(names::DM_Nacklash_Border_Pattern, level))).has_value())
        << level;
    EXPECT_TRUE(readPng(resourcePath(names::formatName(names::DM_Nacklash_Pattern, level, 1))).has_value()) << level;
  }
}

}  // namespace
}  // namespace gem::testing
