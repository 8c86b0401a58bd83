#include "engine/services/settings_store.hpp"

#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <functional>
#include <stdexcept>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "engine/services/log.hpp"
#include "tests/engine_services/child_process.hpp"
#include "tests/support/temporary_folder.hpp"

namespace engine {
namespace {

using namespace gem::testing;

std::string shapeKey(int level, int kind) { return "Shape_Counter_" + std::to_string(level) + "_" + std::to_string(kind); }

// The install defaults of the game: 851 writes, each flushed.
void writeInstallDefaults(SettingsStore& store) {
  store.setBool("Install_Defalut_Value", true);
  store.flush();
  for (int level = 1; level <= 34; ++level) {
    for (int kind = 1; kind <= 25; ++kind) {
      store.setInt(shapeKey(level, kind), level * 100 + kind);
      store.flush();
    }
  }
}

class SettingsStoreTest : public ::testing::Test {
 protected:
  TemporaryFolder folder;
  std::filesystem::path file = folder / SettingsStore::kDefaultFileName;
};

TEST_F(SettingsStoreTest, KeysNeverWrittenReadFalseAndZero) {
  SettingsStore store(file);
  EXPECT_FALSE(store.getBool("First_Time"));
  EXPECT_EQ(store.getInt("Shape_Counter_40_3"), 0);
  EXPECT_TRUE(store.entries().empty());
}

TEST_F(SettingsStoreTest, InspectionListsEveryKeyWithTypeAndValueSortedByKey) {
  SettingsStore store(file);
  store.setInt("HINT_COUNTER", 1);
  store.setBool("SoundOn", true);
  store.setInt("Diamond_Enable_7_3", -1);
  store.setBool("MusicOn", false);
  store.setInt("HINT_COUNTER", 4);  // overwrites
  const std::vector<StoreEntry> expected{{"Diamond_Enable_7_3", StoreValueType::Int, -1},
                                         {"HINT_COUNTER", StoreValueType::Int, 4},
                                         {"MusicOn", StoreValueType::Bool, 0},
                                         {"SoundOn", StoreValueType::Bool, 1}};
  EXPECT_EQ(store.entries(), expected);
  ASSERT_TRUE(store.flush());
  EXPECT_EQ(store.entries(), expected);
}

TEST_F(SettingsStoreTest, AKeyOfTheOtherTypeReadsThroughItsNumber) {
  SettingsStore store(file);
  store.setInt("count", 5);
  store.setBool("flag", true);
  EXPECT_TRUE(store.getBool("count"));
  EXPECT_EQ(store.getInt("flag"), 1);
  store.setBool("count", false);  // a write sets the type too
  EXPECT_EQ(store.entries().front(), (StoreEntry{"count", StoreValueType::Bool, 0}));
}

TEST_F(SettingsStoreTest, ExtremeIntegersAndOddKeysSurviveAReopen) {
  {
    SettingsStore store(file);
    store.setInt("min", INT32_MIN);
    store.setInt("max", INT32_MAX);
    store.setInt("", 7);
    store.setInt("key with 'quotes'; DROP TABLE entries", 9);
  }
  SettingsStore reopened(file);
  EXPECT_EQ(reopened.getInt("min"), INT32_MIN);
  EXPECT_EQ(reopened.getInt("max"), INT32_MAX);
  EXPECT_EQ(reopened.getInt(""), 7);
  EXPECT_EQ(reopened.getInt("key with 'quotes'; DROP TABLE entries"), 9);
  EXPECT_TRUE(reopened.isPersistent());
}

// A row that no write of the store makes (another program's edit, a bit
// gone wrong) is a damaged value: it reads as a key never written, is left
// out of the listing and is named in the log, where a value beyond 32 bits
// once read as its low bits (4294967297 as 1).
struct DamagedValue {
  const char* name;
  const char* row;  // (type, value) of the row of key 'count'
  const char* line;  // part of the log line
};

void PrintTo(const DamagedValue& damaged, std::ostream* out) { *out << damaged.name; }

class SettingsStoreDamagedValueTest : public SettingsStoreTest, public ::testing::WithParamInterface<DamagedValue> {};

TEST_P(SettingsStoreDamagedValueTest, ReadsAsNeverWrittenWithALogLine) {
  {
    SettingsStore store(file);
    store.setInt("count", 3);
    store.setInt("other", 4);
  }
  sqlite3* database = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &database), SQLITE_OK);
  const std::string update = std::string("UPDATE entries SET (type, value) = ") + GetParam().row + " WHERE key = 'count'";
  EXPECT_EQ(sqlite3_exec(database, update.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
  sqlite3_close(database);

  LogCapture log;
  SettingsStore store(file);
  EXPECT_EQ(store.getInt("count"), 0);
  EXPECT_FALSE(store.getBool("count"));
  EXPECT_EQ(store.entries(), (std::vector<StoreEntry>{{"other", StoreValueType::Int, 4}}));
  EXPECT_TRUE(log.contains(std::string("settings store: the value of 'count' is damaged (") + GetParam().line +
                           "); it reads as never written"))
      << ::testing::PrintToString(log.lines());
  store.setInt("count", 5);  // a write mends it
  EXPECT_EQ(store.getInt("count"), 5);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, SettingsStoreDamagedValueTest,
    ::testing::Values(DamagedValue{"AboveInt32", "(1, 4294967297)", "4294967297 is outside 32 bits"},
                      DamagedValue{"BelowInt32", "(1, -2147483649)", "-2147483649 is outside 32 bits"},
                      DamagedValue{"BooleanAboveInt32", "(0, 4294967296)", "4294967296 is outside 32 bits"},
                      DamagedValue{"Text", "(1, 'many')", "'many' is not a whole number"},
                      DamagedValue{"Real", "(1, 1.5)", "'1.5' is not a whole number"},
                      DamagedValue{"UnknownType", "(7, 1)", "type 7 is neither boolean nor integer"}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

// The process dies without closing anything: every flushed write must be
// there when the file is opened again.
class SettingsStoreCrashTest : public SettingsStoreTest, public ::testing::WithParamInterface<bool> {};

TEST_P(SettingsStoreCrashTest, EveryFlushedWriteSurvivesTheDeathOfTheProcess) {
  const bool killed = GetParam();
  const auto outcome = runInChild([&]() -> int {
    auto* store = new SettingsStore(file);  // never destroyed
    writeInstallDefaults(*store);
    store->setInt("HINT_COUNTER", 3);
    store->flush();
    store->setInt("written but never flushed", 1);
    if (killed) raise(SIGKILL);
    _exit(0);
  });
  ASSERT_EQ(outcome.exited, !killed);

  SettingsStore reopened(file);
  EXPECT_TRUE(reopened.getBool("Install_Defalut_Value"));
  EXPECT_EQ(reopened.getInt("HINT_COUNTER"), 3);
  int missing = 0;
  for (int level = 1; level <= 34; ++level) {
    for (int kind = 1; kind <= 25; ++kind) missing += reopened.getInt(shapeKey(level, kind)) != level * 100 + kind;
  }
  EXPECT_EQ(missing, 0);
}

INSTANTIATE_TEST_SUITE_P(KillOrExit, SettingsStoreCrashTest, ::testing::Values(true, false),
                         [](const auto& testCase) { return testCase.param ? "SigKill" : "ExitWithoutClosing"; });

// ---- Damaged files -------------------------------------------------------------

std::string validStoreBytes(const std::filesystem::path& file) {
  {
    SettingsStore store(file);
    for (int i = 0; i < 400; ++i) store.setInt("key_" + std::to_string(i), i);
  }
  std::string bytes = readText(file);
  std::filesystem::remove(file);
  return bytes;
}

std::string foreignDatabaseBytes(const std::filesystem::path& file) {
  sqlite3* database = nullptr;
  sqlite3_open(file.c_str(), &database);
  sqlite3_exec(database, "CREATE TABLE notes(text TEXT); INSERT INTO notes VALUES('keep me')", nullptr, nullptr,
               nullptr);
  sqlite3_close(database);
  std::string bytes = readText(file);
  std::filesystem::remove(file);
  return bytes;
}

struct Damage {
  const char* name;
  std::string (*bytes)(const std::filesystem::path& file);
  friend void PrintTo(const Damage& damage, std::ostream* out) { *out << damage.name; }
};

class SettingsStoreDamageTest : public SettingsStoreTest, public ::testing::WithParamInterface<Damage> {};

TEST_P(SettingsStoreDamageTest, ADamagedFileIsMovedAsideIntactAndAnEmptyStoreStarts) {
  const std::string original = GetParam().bytes(file);
  writeText(file, original);

  LogCapture log;
  {
    SettingsStore store(file);
    EXPECT_TRUE(store.isPersistent());
    EXPECT_TRUE(store.entries().empty());
    store.setBool("First_Time", true);
  }
  EXPECT_TRUE(log.contains("moved it to")) << ::testing::PrintToString(log.lines());

  std::vector<std::string> aside;
  for (const std::string& name : folderListing(folder.path())) {
    const bool companion = name.ends_with("-wal") || name.ends_with("-shm");  // its logs travel with it
    if (name.find(".damaged-") != std::string::npos && !companion) aside.push_back(name);
  }
  ASSERT_EQ(aside.size(), 1u);
  EXPECT_EQ(readText(folder / aside.front()), original);
  EXPECT_TRUE(SettingsStore(file).getBool("First_Time"));
}

INSTANTIATE_TEST_SUITE_P(
    Damages, SettingsStoreDamageTest,
    ::testing::Values(
        Damage{"Garbage", [](const std::filesystem::path&) { return std::string(5000, '\x5a'); }},
        Damage{"TruncatedHeader", [](const std::filesystem::path& f) { return validStoreBytes(f).substr(0, 50); }},
        Damage{"TruncatedHalf",
               [](const std::filesystem::path& f) {
                 const std::string bytes = validStoreBytes(f);
                 return bytes.substr(0, bytes.size() / 2);
               }},
        Damage{"HeaderWithGarbagePages",
               [](const std::filesystem::path& f) {
                 std::string bytes = validStoreBytes(f);
                 for (std::size_t i = 4096; i < bytes.size(); i += 7) bytes[i] = '\x77';
                 return bytes;
               }},
        Damage{"AnotherProgramsDatabase", foreignDatabaseBytes}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

// A crash leaves committed writes in the write-ahead log; when the main file
// is then found damaged, that log must leave with it, or its pages would be
// replayed into the new, empty store.
TEST_F(SettingsStoreTest, TheWriteAheadLogOfADamagedFileMovesAsideWithIt) {
  {
    SettingsStore store(file);
    for (int i = 0; i < 300; ++i) store.setInt("old_" + std::to_string(i), i);
  }
  const auto outcome = runInChild([&]() -> int {
    auto* store = new SettingsStore(file);  // never destroyed
    store->setInt("old_299", -1);
    store->flush();
    raise(SIGKILL);
    return 1;
  });
  ASSERT_FALSE(outcome.exited);
  ASSERT_TRUE(std::filesystem::exists(file.string() + "-wal"));
  writeText(file, std::string(4096, '\x33'));

  LogCapture log;
  {
    SettingsStore store(file);
    EXPECT_TRUE(store.entries().empty());
    store.setInt("new", 1);
  }
  SettingsStore reopened(file);
  EXPECT_EQ(reopened.entries(), (std::vector<StoreEntry>{{"new", StoreValueType::Int, 1}}));
  std::vector<std::string> asideLogs;
  for (const std::string& name : folderListing(folder.path())) {
    if (name.ends_with("-wal") && name.find(".damaged-") != std::string::npos) asideLogs.push_back(name);
  }
  ASSERT_EQ(asideLogs.size(), 1u);
  EXPECT_GT(std::filesystem::file_size(folder / asideLogs.front()), 0u);  // the crashed run's writes are kept
}

TEST_F(SettingsStoreTest, AFolderInPlaceOfTheFileIsMovedAside) {
  std::filesystem::create_directory(file);
  writeText(file / "inside.txt", "kept");
  LogCapture log;
  {
    SettingsStore store(file);
    EXPECT_TRUE(store.isPersistent());
    store.setInt("HINT_COUNTER", 2);
  }
  EXPECT_TRUE(log.contains("not a regular file"));
  EXPECT_EQ(SettingsStore(file).getInt("HINT_COUNTER"), 2);
  bool folderKept = false;
  for (const std::string& name : folderListing(folder.path())) {
    folderKept |= name.find(".damaged-") != std::string::npos && readText(folder / name / "inside.txt") == "kept";
  }
  EXPECT_TRUE(folderKept);
}

TEST_F(SettingsStoreTest, AnEmptyFileBecomesTheStore) {
  writeText(file, "");
  LogCapture log;
  SettingsStore store(file);
  EXPECT_TRUE(store.isPersistent());
  EXPECT_TRUE(log.lines().empty());
}

// Kills the process as the `statementsLeft`th SQLite statement of any of
// its connections starts.
int statementsLeft = 0;

int killAtTheCountedStatement(unsigned, void*, void*, void*) {
  if (--statementsLeft == 0) raise(SIGKILL);
  return 0;
}

int countEveryStatement(sqlite3* connection, char**, const sqlite3_api_routines*) {
  sqlite3_trace_v2(connection, SQLITE_TRACE_STMT, killAtTheCountedStatement, nullptr);
  return SQLITE_OK;
}

// A first start killed between any two statements of making the new file
// leaves one the next start takes as its own: nothing is moved aside.
TEST_F(SettingsStoreTest, AFirstStartKilledWhileItMakesTheFileLeavesAFileTheNextStartTakes) {
  constexpr int kMostStatements = 60;
  for (int statement = 1; statement <= kMostStatements; ++statement) {
    SCOPED_TRACE("killed as statement " + std::to_string(statement) + " starts");
    TemporaryFolder fresh;
    const std::filesystem::path store = fresh / SettingsStore::kDefaultFileName;
    const ChildOutcome outcome = runInChild([&] {
      statementsLeft = statement;
      sqlite3_auto_extension(reinterpret_cast<void (*)()>(countEveryStatement));
      SettingsStore{store};
      return 0;
    });
    LogCapture log;
    EXPECT_TRUE(SettingsStore(store).isPersistent());
    EXPECT_TRUE(log.lines().empty()) << ::testing::PrintToString(log.lines());
    if (outcome.exited) return;  // the first start made its file before this statement
  }
  FAIL() << "the first start runs more than " << kMostStatements << " statements";
}

// A writer killed in the middle of a transaction before the file was in
// write-ahead-log mode (a first start writing the new file's first page)
// leaves a hot rollback journal: the next start rolls it back, as SQLite
// recovers, and takes the file.
TEST_F(SettingsStoreTest, AHotRollbackJournalIsRolledBackAndTheFileTaken) {
  runInChild([&] {
    sqlite3* writer = nullptr;
    sqlite3_open(file.c_str(), &writer);
    // A one-page cache spills the transaction's pages into the file, so
    // the journal must be rolled back.
    sqlite3_exec(writer,
                 "PRAGMA cache_size=1; BEGIN; CREATE TABLE filler(x);"
                 "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 500)"
                 " INSERT INTO filler SELECT randomblob(400) FROM n;",
                 nullptr, nullptr, nullptr);
    raise(SIGKILL);
    return 0;
  });
  std::filesystem::path journal = file;
  journal += "-journal";
  ASSERT_TRUE(std::filesystem::exists(journal));

  LogCapture log;
  SettingsStore store(file);
  EXPECT_TRUE(store.isPersistent());
  EXPECT_TRUE(log.lines().empty()) << ::testing::PrintToString(log.lines());
}

// Every write as it is made, and "flushed" once the writes are on disk.
struct EventList final : StoreObserver {
  void written(const StoreEntry& entry) override { events.push_back("set " + entry.key); }
  void flushed() override { events.push_back("flushed"); }
  std::vector<std::string> events;
};

TEST_F(SettingsStoreTest, TheObserverHearsEveryWriteAndOnlyTheFlushesThatReachTheDisk) {
  EventList onDisk;
  {
    SettingsStore store(file);
    store.setObserver(&onDisk);
    store.setInt("HINT_COUNTER", 2);
    store.setBool("SoundOn", true);
    EXPECT_TRUE(store.flush());
    EXPECT_TRUE(store.flush());  // nothing new: no event
    store.setInt("HINT_COUNTER", 3);
  }  // the store's last flush
  EXPECT_EQ(onDisk.events, (std::vector<std::string>{"set HINT_COUNTER", "set SoundOn", "flushed", "set HINT_COUNTER",
                                                      "flushed"}));

  writeText(folder / "not-a-folder", "bytes");
  LogCapture log;
  EventList inMemory;
  SettingsStore memoryOnly(folder / "not-a-folder" / SettingsStore::kDefaultFileName);
  memoryOnly.setObserver(&inMemory);
  memoryOnly.setInt("HINT_COUNTER", 5);
  EXPECT_FALSE(memoryOnly.flush());
  EXPECT_EQ(inMemory.events, std::vector<std::string>{"set HINT_COUNTER"});
}

TEST_F(SettingsStoreTest, AnUnusableLocationGivesAStoreInMemoryAndTouchesNothing) {
  writeText(folder / "not-a-folder", "bytes");
  LogCapture log;
  SettingsStore store(folder / "not-a-folder" / SettingsStore::kDefaultFileName);
  EXPECT_TRUE(log.contains("settings are kept in memory until it can be used"));
  EXPECT_FALSE(store.isPersistent());
  ASSERT_TRUE(store.saveProblem().has_value());
  EXPECT_EQ(store.saveProblem()->trouble, SaveTrouble::Unusable);
  store.setInt("HINT_COUNTER", 5);
  EXPECT_FALSE(store.flush());
  EXPECT_EQ(store.getInt("HINT_COUNTER"), 5);
  EXPECT_EQ(readText(folder / "not-a-folder"), "bytes");
}

// ---- Another copy of the program on the folder ----------------------------------

// A child process that opens the store, saves "first_copy", says so through
// a pipe and holds the store until told to let go (or until it ends).
class OtherCopy {
 public:
  explicit OtherCopy(const std::filesystem::path& file) {
    if (::pipe(ready_) != 0 || ::pipe(letGo_) != 0) throw std::runtime_error("pipe failed");
    child_ = fork();
    if (child_ == 0) holdTheStore(file);
    char byte = 0;
    if (::read(ready_[0], &byte, 1) != 1) throw std::runtime_error("the other copy did not start");
  }
  ~OtherCopy() {
    letGo();
    waitpid(child_, nullptr, 0);
    for (const int end : {ready_[0], ready_[1], letGo_[0], letGo_[1]}) ::close(end);
  }
  OtherCopy(const OtherCopy&) = delete;
  OtherCopy& operator=(const OtherCopy&) = delete;

  // Closes the store and ends, `after` from now.
  void letGo(std::chrono::milliseconds after = {}) {
    const char tens = static_cast<char>(after.count() / 10);
    if (!toldToLetGo_) send(letGo_[1], tens);
    toldToLetGo_ = true;
  }
  void waitUntilGone() { waitpid(std::exchange(child_, -1), nullptr, 0); }

 private:
  static void send(int end, char byte) {
    if (::write(end, &byte, 1) != 1) throw std::runtime_error("the pipe to the other copy broke");
  }

  [[noreturn]] void holdTheStore(const std::filesystem::path& file) {
    {
      SettingsStore store(file);
      store.setInt("first_copy", 1);
      store.flush();
      send(ready_[1], 'r');
      char tens = 0;
      if (::read(letGo_[0], &tens, 1) != 1) tens = 0;  // the test ended first
      std::this_thread::sleep_for(std::chrono::milliseconds(tens * 10));
    }
    _exit(0);
  }

  int ready_[2] = {-1, -1};
  int letGo_[2] = {-1, -1};
  pid_t child_ = -1;
  bool toldToLetGo_ = false;
};

TEST_F(SettingsStoreTest, ASecondCopyWaitsForTheFirstToLetGo) {
  OtherCopy first(file);
  first.letGo(std::chrono::milliseconds(200));
  LogCapture log;
  SettingsStore second(file);
  EXPECT_TRUE(second.isPersistent());
  EXPECT_FALSE(second.saveProblem().has_value());
  EXPECT_EQ(second.getInt("first_copy"), 1);
  EXPECT_TRUE(log.lines().empty()) << ::testing::PrintToString(log.lines());
}

// While the first copy holds on, the second one keeps its writes in memory,
// shows what the first one saved, and saves everything once it is gone.
TEST_F(SettingsStoreTest, ASecondCopyThatCannotWaitSavesOnceTheFirstIsGone) {
  OtherCopy first(file);
  LogCapture log;
  SettingsStore second(file);
  EXPECT_FALSE(second.isPersistent());
  ASSERT_TRUE(second.saveProblem().has_value());
  EXPECT_EQ(second.saveProblem()->trouble, SaveTrouble::InUse);
  EXPECT_TRUE(log.contains("(another copy of the program is using its folder)")) << ::testing::PrintToString(log.lines());
  EXPECT_EQ(second.getInt("first_copy"), 1);
  second.setInt("second_copy", 2);
  EXPECT_FALSE(second.flush());
  EXPECT_FALSE(second.retrySaving());

  first.letGo();
  first.waitUntilGone();
  EXPECT_TRUE(second.retrySaving());
  EXPECT_FALSE(second.saveProblem().has_value());
  EXPECT_TRUE(log.contains("is saved again"));
  second.setInt("after", 3);
  second.flush();
  const std::vector<StoreEntry> saved = SettingsStore(file).entries();
  EXPECT_EQ(saved, (std::vector<StoreEntry>{{"after", StoreValueType::Int, 3},
                                            {"first_copy", StoreValueType::Int, 1},
                                            {"second_copy", StoreValueType::Int, 2}}));
}

// A connection outside the program (a backup tool, say) that holds the
// file's lock for a moment is waited for; the look at the file once gave
// up at once and the store ran in memory.
TEST_F(SettingsStoreTest, AnOpenWaitsForALockHeldForAMoment) {
  { SettingsStore(file).setInt("kept", 1); }
  sqlite3* holder = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &holder), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(holder, "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
  std::thread release([holder] {
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    sqlite3_exec(holder, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(holder);
  });
  LogCapture log;
  SettingsStore store(file);
  release.join();
  EXPECT_TRUE(store.isPersistent());
  EXPECT_EQ(store.getInt("kept"), 1);
  EXPECT_TRUE(log.lines().empty()) << ::testing::PrintToString(log.lines());
}

// Stores of one process share the folder: the game and its tests open the
// same file side by side.
TEST_F(SettingsStoreTest, StoresOfOneProcessShareTheFolder) {
  SettingsStore first(file);
  SettingsStore second(file);
  EXPECT_TRUE(first.isPersistent());
  EXPECT_TRUE(second.isPersistent());
}

// ---- Permissions ----------------------------------------------------------------

struct Permission {
  const char* name;
  bool onFolder;  // else on the store file
  std::filesystem::perms mode;
  SaveTrouble trouble;
  bool showsTheFile;  // whether the store in memory starts from what the file holds
  const char* line;   // part of the log line
};

void PrintTo(const Permission& permission, std::ostream* out) { *out << permission.name; }

class SettingsStorePermissionTest : public SettingsStoreTest, public ::testing::WithParamInterface<Permission> {};

// A file that cannot be used is left where it is, untouched, and the store
// keeps what is written in memory until a retry finds the file usable.
TEST_P(SettingsStorePermissionTest, NeverDamagesWhatWasThereAndSavesOnceAllowed) {
  { SettingsStore(file).setInt("kept", 1); }
  const auto modified = std::filesystem::last_write_time(file);
  const auto size = std::filesystem::file_size(file);
  const Permission& permission = GetParam();
  const std::filesystem::path restricted = permission.onFolder ? folder.path() : file;
  const auto outcome = runUnprivileged(folder.path(), [&]() -> int {
    std::filesystem::permissions(restricted, permission.mode);
    LogCapture log;
    SettingsStore store(file);
    int told = 0;
    store.setSaveProblemListener([&] { ++told; });
    store.setInt("new", 2);
    if (store.isPersistent() || store.flush() || store.getInt("new") != 2) return 1;
    if (!store.saveProblem() || store.saveProblem()->trouble != permission.trouble) return 2;
    if (permission.showsTheFile && store.getInt("kept") != 1) return 3;
    if (!log.contains(permission.line)) return 4;
    if (std::filesystem::last_write_time(file) != modified || std::filesystem::file_size(file) != size) return 5;
    for (const std::string& name : folderListing(folder.path())) {
      if (name.find(".damaged-") != std::string::npos) return 6;  // nothing was moved aside
    }
    if (store.retrySaving()) return 7;  // still not allowed
    std::filesystem::permissions(restricted, std::filesystem::perms::owner_all);
    if (!store.retrySaving() || store.saveProblem() || told != 1 || !store.isPersistent()) return 8;
    return 0;
  });
  ASSERT_TRUE(outcome.exited);
  ASSERT_EQ(outcome.code, 0);
  SettingsStore reopened(file);
  EXPECT_EQ(reopened.getInt("kept"), 1);
  EXPECT_EQ(reopened.getInt("new"), 2);
}

INSTANTIATE_TEST_SUITE_P(
    Modes, SettingsStorePermissionTest,
    ::testing::Values(Permission{"ReadOnlyFolder", true,
                                 std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec,
                                 SaveTrouble::ReadOnly, true, "until it can be used"},
                      Permission{"WriteProtectedFile", false, std::filesystem::perms::owner_read, SaveTrouble::ReadOnly,
                                 true, "(the file is read-only); settings are kept in memory until it can be used"},
                      Permission{"UnreadableFile", false, std::filesystem::perms::none, SaveTrouble::Unreadable, false,
                                 "(it cannot be read: Permission denied); settings are kept in memory"}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

// ---- A full disk ------------------------------------------------------------------

// The child may not grow any file beyond `bytes` (writes fail as on a full disk).
void limitFileSize(rlim_t bytes) {
  signal(SIGXFSZ, SIG_IGN);
  rlimit limit{};
  getrlimit(RLIMIT_FSIZE, &limit);
  limit.rlim_cur = bytes;
  setrlimit(RLIMIT_FSIZE, &limit);
}

void liftFileSizeLimit() {
  rlimit limit{};
  getrlimit(RLIMIT_FSIZE, &limit);
  limit.rlim_cur = limit.rlim_max;
  setrlimit(RLIMIT_FSIZE, &limit);
}

TEST_F(SettingsStoreTest, AFullDiskLosesNothingThatWasSavedAndSavingResumesWhenThereIsRoom) {
  {
    SettingsStore store(file);
    for (int i = 0; i < 50; ++i) store.setInt("old_" + std::to_string(i), i);
  }
  constexpr int writes = 400;
  const auto outcome = runInChild([&]() -> int {
    LogCapture log;
    SettingsStore store(file);
    limitFileSize(64 * 1024);
    int firstFailure = -1;
    for (int i = 0; i < writes; ++i) {
      store.setInt("new_" + std::to_string(i), i);
      if (!store.flush() && firstFailure < 0) firstFailure = i;
    }
    if (firstFailure < 0) return 10;                     // the limit never bit
    if (store.getInt("new_" + std::to_string(writes - 1)) != writes - 1) return 11;  // reads lost a write
    if (!log.contains("cannot save")) return 12;
    liftFileSizeLimit();
    if (!store.flush() || !log.contains("saved again")) return 13;
    _exit(0);  // dies without closing the store
  });
  ASSERT_TRUE(outcome.exited);
  ASSERT_EQ(outcome.code, 0);

  LogCapture log;
  SettingsStore reopened(file);
  EXPECT_TRUE(log.lines().empty()) << ::testing::PrintToString(log.lines());
  int wrong = 0;
  for (int i = 0; i < 50; ++i) wrong += reopened.getInt("old_" + std::to_string(i)) != i;
  for (int i = 0; i < writes; ++i) wrong += reopened.getInt("new_" + std::to_string(i)) != i;
  EXPECT_EQ(wrong, 0);
}

}  // namespace
}  // namespace engine
