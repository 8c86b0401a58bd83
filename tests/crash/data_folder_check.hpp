#pragma once
// What the crash test finds in the program's writable folder after a run:
// the settings store, opened as the game opens it, and the necklace photos.

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "tests/crash/store_replay.hpp"

namespace gem::crash {

// Every key of the store in `dataFolder`. A store the opening found
// damaged (and moved aside) is a problem, and so is one that opens in
// memory only.
StoreState readStore(const std::filesystem::path& dataFolder, std::vector<std::string>& problems);

struct PhotoCheck {
  int photos = 0;  // "Nacklace_Photo_*.png" files looked at
  std::vector<std::string> problems;
};

// Every "Nacklace_Photo_*.png" must decode completely.
PhotoCheck checkPhotos(const std::filesystem::path& dataFolder);

// Temporary files of a replaced file ("NAME.tmp-...") that a kill left
// behind: no fault, but they stay until removed by hand.
int leftoverCount(const std::filesystem::path& dataFolder);

}  // namespace gem::crash
