#pragma once
// One run of the real program over damaged files.
//
// A DamagedRun is a fresh folder holding a copy of the generated resources
// ("resources/": hard links where the file system allows, else copies) and
// an empty writable directory ("data/"). A test damages files there, plays
// a QA script of this suite on the program with these two folders, and
// reads back what the run left: its exit status, its standard error, the
// log dump and the scene dumps (written into the run's folder).
//
// Damage never writes into a resource file: replaceResource and
// removeResource unlink the file first, so the original of a hard link in
// the build tree keeps its bytes.
//
// The writable directory can be made read-only or full for the program
// alone: it then runs in a private user and mount namespace (unshare) that
// mounts data/ read-only, or mounts a small tmpfs over it holding a copy of
// its files and a filler that takes every free block, or all but a few.
// None of this needs privileges where the kernel allows user namespaces;
// namespaceUnavailable() says when it does not.

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tests/support/temporary_folder.hpp"

namespace gem::testing {

enum class WritableFolder {
  Usable,
  ReadOnly,  // data/ mounted read-only
  // A tmpfs over data/ holding a copy of its files; what it holds after the
  // run is copied to data-after/.
  Full,        // no free block
  // 40 KiB free: room for the store's shared-memory file (32 KiB), none for
  // what a first run saves.
  NearlyFull,
};

struct RunResult {
  bool exited = false;  // false: ended by a signal
  int status = -1;      // exit status
  std::string errors;   // standard error
};

std::ostream& operator<<(std::ostream& out, const RunResult& result);

// Exit status 0 and nothing from the sanitizers on standard error.
::testing::AssertionResult endedCleanly(const RunResult& result);

class DamagedRun {
 public:
  DamagedRun();

  std::filesystem::path resource(std::string_view name) const { return folder_ / "resources" / name; }
  std::filesystem::path data(std::string_view name) const { return folder_ / "data" / name; }
  std::filesystem::path dataAfter(std::string_view name) const { return folder_ / "data-after" / name; }

  void replaceResource(std::string_view name, std::string_view bytes) const;
  void removeResource(std::string_view name) const;

  // Plays `script`, a file of this suite's folder, on the real program.
  RunResult play(std::string_view script, WritableFolder writable = WritableFolder::Usable) const;

  // The text of a dump the run wrote, empty when it is missing.
  std::string dump(std::string_view name) const { return readText(folder_ / name); }
  // The "line" of every {"source":"log"} entry of the log dump.
  std::vector<std::string> logLines(std::string_view name = "log.jsonl") const;

 private:
  TemporaryFolder folder_;
};

// nullopt when the program can run with a read-only or full writable
// directory here, else why it cannot.
std::optional<std::string> namespaceUnavailable();

// Whether some line contains `fragment`.
bool anyLineContains(const std::vector<std::string>& lines, std::string_view fragment);

// The "type" of the running scene's layer in a tree dump: the first type
// that is not the scene itself ("gem::LevelScreen").
std::string sceneLayerType(const std::string& treeDump);

// The scene layers of the four tree dumps of to_the_design.qa, and what
// they are when the game goes all the way.
std::vector<std::string> scenesOnTheWayToTheDesign(const DamagedRun& run);
inline const std::vector<std::string> kEverySceneToTheDesign{"gem::Loading_Screen", "gem::MainScreen",
                                                            "gem::LevelScreen", "gem::Diamond_Move"};

}  // namespace gem::testing
