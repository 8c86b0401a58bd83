#pragma once
// What the crash test finds in the program's writable folder after a run:
// the settings store, opened as the game opens it, the necklace photos and
// the temporary files of replaced files.

#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "tests/crash/store_replay.hpp"

namespace gem::crash {

// Every key of the store in `dataFolder`, read from a copy of the store's
// files made in `copyFolder`: opening the store replays or rolls back what
// a kill left in its journal, and the next start of the game must meet that
// itself, so the data folder is left as the kill left it. A store the game
// or the copy's opening found damaged (and moved aside) is a problem, and
// so is one that opens in memory only.
StoreState readStore(const std::filesystem::path& dataFolder, const std::filesystem::path& copyFolder,
                     std::vector<std::string>& problems);

struct PhotoCheck {
  int photos = 0;  // "Nacklace_Photo_*.png" files looked at
  std::vector<std::string> problems;
};

// Every "Nacklace_Photo_*.png" must decode completely.
PhotoCheck checkPhotos(const std::filesystem::path& dataFolder);

bool hasPhoto(const std::filesystem::path& dataFolder, int level);

// Names of the temporary files of replaced files ("NAME.tmp-...").
std::set<std::string> temporaryFiles(const std::filesystem::path& dataFolder);

// A temporary file that a kill leaves is no fault until the next start,
// which must remove it. So after a run that got as far as opening its
// level, or ended on its own, none of the files found `before` it may
// remain; and a run that ended on its own leaves none of its own.
std::vector<std::string> leftoverProblems(const std::set<std::string>& before, const std::set<std::string>& after,
                                          bool startedUp, bool endedOnItsOwn);

}  // namespace gem::crash
