// Damaged level files in the real program: designs 1 to 8 each damaged in
// another way and chosen in turn on the level screen (refused_designs.qa).
// Each is refused with a log line naming the file and the fault, the host
// hears of no screen for it, the level screen comes back, and the run ends
// normally. One run serves every case.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/services/plist_reader.hpp"
#include "engine/services/plist_writer.hpp"
#include "necklace/level_data.hpp"
#include "tests/damaged_files/damaged_run.hpp"

namespace gem::testing {
namespace {

using engine::PlistValue;

// The level record of a level file, for editing.
struct Level_Record {
  PlistValue root;

  PlistValue record() const { return *root.find("_Diamond_Level"); }
  int number(std::string_view key) const { return *record().intAt(key); }
  void set(std::string_view key, PlistValue value) {
    PlistValue edited = record();
    edited.set(std::string(key), std::move(value));
    root.set("_Diamond_Level", std::move(edited));
  }
  void remove(std::string_view key) {
    const PlistValue original = record();
    PlistValue edited = PlistValue::dictionary();
    for (const auto& [name, value] : original.members()) {
      if (name != key) edited.set(name, value);
    }
    root.set("_Diamond_Level", std::move(edited));
  }
};

// One way to damage a level file.
struct Level_Damage {
  const char* name;
  // Damages the level's file and returns the text its refusal must contain.
  std::function<std::string(const DamagedRun& run, const std::string& file)> apply;
  bool levelScreenRefusesToo;  // the slot count itself cannot be read, so the box shows no progress
};

// Rewrites the level file as `edit` changes its record; `edit` returns the
// fault the refusal must name.
std::string editRecord(const DamagedRun& run, const std::string& file,
                       const std::function<std::string(Level_Record&)>& edit) {
  Level_Record level{engine::readPlistFile(run.resource(file)).value};
  const std::string fault = edit(level);
  run.replaceResource(file, engine::formatPlist(level.root));
  return fault;
}

const std::vector<Level_Damage>& levelDamages() {
  static const std::vector<Level_Damage> kDamages{
      {"missing",
       [](const DamagedRun& run, const std::string& file) {
         run.removeResource(file);
         return std::string("the level file is missing");
       },
       true},
      {"truncated",
       [](const DamagedRun& run, const std::string& file) {
         const std::string bytes = readText(run.resource(file));
         run.replaceResource(file, bytes.substr(0, bytes.size() / 2));
         return std::string("the level file is unreadable");
       },
       true},
      {"not a property list",
       [](const DamagedRun& run, const std::string& file) {
         run.replaceResource(file, readText(run.resource("LS_Box.png")));
         return std::string("the level file is unreadable");
       },
       true},
      {"a missing key",
       [](const DamagedRun& run, const std::string& file) {
         return editRecord(run, file, [](Level_Record& level) {
           const std::string key = "_Diamond_Rotation_" + std::to_string(level.number("_Total_Diamond"));
           level.remove(key);
           return "no usable number '" + key + "'";
         });
       },
       false},
      {"N = 5000",
       [](const DamagedRun& run, const std::string& file) {
         return editRecord(run, file, [](Level_Record& level) {
           level.set("_Total_Diamond", PlistValue::integer(5000));
           return std::string("_Total_Diamond is 5000, not within 1..1699");
         });
       },
       true},
      {"a kind of 0",
       [](const DamagedRun& run, const std::string& file) {
         return editRecord(run, file, [](Level_Record& level) {
           level.set("_Diamond_Shape_1", PlistValue::integer(0));
           return "slot 1 has kind 0, not within 1.." + std::to_string(level.number("_Total_Diamond_Shape"));
         });
       },
       false},
      {"a kind of K + 1",
       [](const DamagedRun& run, const std::string& file) {
         return editRecord(run, file, [](Level_Record& level) {
           const int kinds = level.number("_Total_Diamond_Shape");
           level.set("_Diamond_Shape_1", PlistValue::integer(kinds + 1));
           return "slot 1 has kind " + std::to_string(kinds + 1) + ", not within 1.." + std::to_string(kinds);
         });
       },
       false},
      {"counts that do not add up",
       [](const DamagedRun& run, const std::string& file) {
         return editRecord(run, file, [](Level_Record& level) {
           PlistValue stones = *level.record().find("Single_Stone_Store_No");
           const int stated = *stones.intAt("1");
           stones.set("1", PlistValue::integer(stated + 1));
           level.set("Single_Stone_Store_No", std::move(stones));
           return "kind 1 states " + std::to_string(stated + 1) + " slots but has " + std::to_string(stated);
         });
       },
       false},
  };
  return kDamages;
}

TEST(DamagedLevelFiles, EachDesignIsRefusedWithItsFaultAndTheLevelScreenComesBack) {
  DamagedRun run;
  std::vector<std::string> faults;
  for (std::size_t i = 0; i < levelDamages().size(); ++i) {
    faults.push_back(levelDamages()[i].apply(run, Level_File_Name(static_cast<int>(i) + 1)));
  }

  const RunResult result = run.play("refused_designs.qa");
  ASSERT_TRUE(endedCleanly(result));
  EXPECT_EQ(sceneLayerType(run.dump("level-screen.json")), "gem::LevelScreen");
  const std::vector<std::string> log = run.logLines();
  for (std::size_t i = 0; i < levelDamages().size(); ++i) {
    const Level_Damage& damage = levelDamages()[i];
    const std::string level = std::to_string(i + 1);
    const std::string file = Level_File_Name(static_cast<int>(i) + 1);
    SCOPED_TRACE(std::string(damage.name) + ", design " + level);
    EXPECT_TRUE(anyLineContains(log, "level " + level + " is not opened: " + file + ": " + faults[i]))
        << ::testing::PrintToString(log);
    EXPECT_EQ(anyLineContains(log, "level " + level + " shows no progress: " + file + ": " + faults[i]),
              damage.levelScreenRefusesToo);
    EXPECT_EQ(std::count(log.begin(), log.end(), "host: screen Diamond_Move_" + level), 0);
    EXPECT_EQ(sceneLayerType(run.dump("after-" + level + ".json")), "gem::LevelScreen");
  }
}

}  // namespace
}  // namespace gem::testing
