#include "tests/crash/data_folder_check.hpp"

#include <algorithm>
#include <fstream>
#include <iterator>

#include "engine/image/image_file.hpp"
#include "engine/services/settings_store.hpp"

namespace gem::crash {
namespace fs = std::filesystem;
namespace {

bool isPhoto(const fs::path& file) {
  const std::string name = file.filename().string();
  return name.starts_with("Nacklace_Photo_") && name.ends_with(".png");
}

bool wasMovedAside(const fs::path& file) {
  return file.filename().string().starts_with(std::string(engine::SettingsStore::defaultFileName) + ".damaged-");
}

// A picture decoder may accept a file whose last chunk is missing; a
// complete PNG ends with its IEND chunk.
bool endsWithEndChunk(const fs::path& file) {
  static constexpr char endChunk[] = {0, 0, 0, 0, 'I', 'E', 'N', 'D', '\xae', '\x42', '\x60', '\x82'};
  std::ifstream in(file, std::ios::binary | std::ios::ate);
  if (!in || in.tellg() < static_cast<std::streamoff>(sizeof endChunk)) return false;
  in.seekg(-static_cast<std::streamoff>(sizeof endChunk), std::ios::end);
  char last[sizeof endChunk] = {};
  in.read(last, sizeof last);
  return std::equal(std::begin(last), std::end(last), std::begin(endChunk));
}

}  // namespace

StoreState readStore(const fs::path& dataFolder, std::vector<std::string>& problems) {
  StoreState state;
  {
    engine::SettingsStore store(dataFolder / engine::SettingsStore::defaultFileName);
    if (!store.isPersistent()) problems.push_back("the settings store opened in memory only");
    for (const engine::StoreEntry& entry : store.entries()) state.insert_or_assign(entry.key, entry.value);
  }
  for (const fs::directory_entry& entry : fs::directory_iterator(dataFolder)) {
    if (wasMovedAside(entry.path())) problems.push_back("the settings store was damaged: " + entry.path().string());
  }
  return state;
}

PhotoCheck checkPhotos(const fs::path& dataFolder) {
  PhotoCheck check;
  std::vector<std::string>& problems = check.problems;
  for (const fs::directory_entry& entry : fs::directory_iterator(dataFolder)) {
    if (!isPhoto(entry.path())) continue;
    ++check.photos;
    const engine::ImageLoadResult loaded = engine::loadImageFile(entry.path());
    if (!loaded.ok()) {
      problems.push_back("a photo does not decode: " + loaded.error);
    } else if (!endsWithEndChunk(entry.path())) {
      problems.push_back("a photo lacks its end: " + entry.path().string());
    }
  }
  return check;
}

int leftoverCount(const fs::path& dataFolder) {
  int count = 0;
  for (const fs::directory_entry& entry : fs::directory_iterator(dataFolder)) {
    count += entry.path().filename().string().find(".tmp-") != std::string::npos ? 1 : 0;
  }
  return count;
}

}  // namespace gem::crash
