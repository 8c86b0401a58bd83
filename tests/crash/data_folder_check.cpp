/*
 * Inspects the folder a run leaves behind and turns what it finds into lines of text, one per
 * problem. The store is never opened in place: its files are copied to a second folder, opened
 * there and read into a plain map. Photos are decoded and then checked for their last bytes.
 * Temporary files are listed by name, so that a list taken before a run can be compared with one
 * taken after it. Nothing here writes to the data folder.
 */
#include "tests/crash/data_folder_check.hpp"

#include <algorithm>
#include <fstream>
#include <iterator>

#include "engine/image/image_file.hpp"
#include "engine/services/settings_store.hpp"
#include "shell/resource_names.hpp"

namespace gem::crash {
namespace fs = std::filesystem;
namespace {

const std::string kStoreName = engine::SettingsStore::kDefaultFileName;

bool isPhoto(const fs::path& file) {
  const std::string name = file.filename().string();
  return name.starts_with("Nacklace_Photo_") && name.ends_with(".png");
}

bool wasMovedAside(const fs::path& file) { return file.filename().string().starts_with(kStoreName + ".damaged-"); }

void reportMovedAside(const fs::path& folder, std::vector<std::string>& problems) {
  for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
    if (wasMovedAside(entry.path())) problems.push_back("the settings store was damaged: " + entry.path().string());
  }
}

// The store's file and whatever SQLite keeps beside it (its write-ahead log
// and index, or a rollback journal), as the kill left them.
void copyStoreFiles(const fs::path& from, const fs::path& to) {
  // Clears the last copy first: an old journal beside a new database, or a store moved aside by an
  // earlier opening, would otherwise be mistaken for this run's.
  fs::remove_all(to);
  fs::create_directories(to);
  // The side files must travel with the database, since committed changes may still be only in the
  // write-ahead log. Which of them exist depends on the journal mode and the moment of the kill,
  // so a missing one is skipped.
  for (const char* suffix : {"", "-wal", "-shm", "-journal"}) {
    const fs::path file = from / (kStoreName + suffix);
    if (fs::exists(file)) fs::copy_file(file, to / file.filename());
  }
}

// A picture decoder may accept a file whose last chunk is missing; a
// complete PNG ends with its IEND chunk.
bool endsWithEndChunk(const fs::path& file) {
  static constexpr char kEndChunk[] = {0, 0, 0, 0, 'I', 'E', 'N', 'D', '\xae', '\x42', '\x60', '\x82'};
  // Opened at its end, so that tellg gives the size; a file shorter than the 12 bytes compared is
  // refused before the seek back.
  std::ifstream in(file, std::ios::binary | std::ios::ate);
  if (!in || in.tellg() < static_cast<std::streamoff>(sizeof kEndChunk)) return false;
  in.seekg(-static_cast<std::streamoff>(sizeof kEndChunk), std::ios::end);
  char last[sizeof kEndChunk] = {};
  in.read(last, sizeof last);
  return std::equal(std::begin(last), std::end(last), std::begin(kEndChunk));
}

}  // namespace

StoreState readStore(const fs::path& dataFolder, const fs::path& copyFolder, std::vector<std::string>& problems) {
  reportMovedAside(dataFolder, problems);
  copyStoreFiles(dataFolder, copyFolder);
  StoreState state;
  {
    // The block destroys the store before the copy folder is searched. Copying takes no file that
    // was moved aside, so one found there afterwards comes from this opening.
    engine::SettingsStore store(copyFolder / kStoreName);
    if (!store.isPersistent()) problems.push_back("the settings store opened in memory only");
    for (const engine::StoreEntry& entry : store.entries()) state.insert_or_assign(entry.key, entry.value);
  }
  reportMovedAside(copyFolder, problems);
  return state;
}

PhotoCheck checkPhotos(const fs::path& dataFolder) {
  PhotoCheck check;
  std::vector<std::string>& problems = check.problems;
  for (const fs::directory_entry& entry : fs::directory_iterator(dataFolder)) {
    if (!isPhoto(entry.path())) continue;
    // Counted before decoding, so a broken photo is included in the number.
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

bool hasPhoto(const fs::path& dataFolder, int level) {
  return fs::exists(dataFolder / resources::formatName(resources::Nacklace_Photo_Pattern, level));
}

std::set<std::string> temporaryFiles(const fs::path& dataFolder) {
  std::set<std::string> names;
  for (const fs::directory_entry& entry : fs::directory_iterator(dataFolder)) {
    std::string name = entry.path().filename().string();
    if (name.find(".tmp-") != std::string::npos) names.insert(std::move(name));
  }
  return names;
}

// Say `before` holds a and `after` holds a and b. A run killed once it had started up is blamed
// for a only, one that ended on its own for both, and one killed before starting up for neither.
std::vector<std::string> leftoverProblems(const std::set<std::string>& before, const std::set<std::string>& after,
                                          bool startedUp, bool endedOnItsOwn) {
  std::vector<std::string> problems;
  for (const std::string& name : after) {
    if (before.contains(name) && (startedUp || endedOnItsOwn)) {
      problems.push_back("a temporary file an earlier kill left outlived the start: " + name);
    } else if (!before.contains(name) && endedOnItsOwn) {
      problems.push_back("a run that was not killed left a temporary file: " + name);
    }
  }
  return problems;
}

}  // namespace gem::crash
