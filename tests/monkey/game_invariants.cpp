// Sections: level layouts; stored keys of one level; the checks.
#include "tests/monkey/game_invariants.hpp"

#include <charconv>
#include <map>
#include <sstream>
#include <string_view>

#include "engine/core/layer.hpp"
#include "engine/core/sprite.hpp"
#include "engine/services/plist_reader.hpp"
#include "menus/loading_screen.hpp"
#include "menus/main_screen.hpp"
#include "necklace/diamond_move.hpp"
#include "necklace/level_data.hpp"
#include "necklace/level_screen.hpp"
#include "shell/stored_keys.hpp"

namespace gem::testing {
namespace {

// Compares three views of the game's progress: the level files, the stored keys and the nodes of
// the running scene. The layouts are read first with readLevelLayouts and handed to checkStore and
// checkDecorationScene, which find level n at index n - 1. checkStore groups the flat keys by
// level and recounts the filled slots, while checkDecorationScene holds the scene's tags and
// counters against the store. A check returns its problems as text, and an empty string means that
// it found none.
constexpr int kLevelCount = LevelScreen::kLevelCount;

// ---- Level layouts ------------------------------------------------------------

Level_Layout readLayout(const engine::FileSystem& files, int level) {
  const engine::PlistReadResult file = engine::readPlistResource(files, Level_File_Name(level));
  // An unreadable file or a missing record both end as an empty layout, so slots stored for that
  // level are later reported as out of range.
  const engine::PlistValue* record = file ? file.value.find("_Diamond_Level") : nullptr;
  Level_Layout layout;
  if (record == nullptr) return layout;
  layout.kindCount = static_cast<int>(record->realAt("_Total_Diamond_Shape").value_or(0));
  const int slots = static_cast<int>(record->realAt("_Total_Diamond").value_or(0));
  // Slots are numbered from 1 in the file but kept from index 0, so slot 1 is slotKinds[0].
  for (int slot = 1; slot <= slots; ++slot) {
    const auto kind = record->realAt("_Diamond_Shape_" + std::to_string(slot));
    // A missing kind is kept as 0 rather than skipped, which would shift the slots after it.
    layout.slotKinds.push_back(static_cast<int>(kind.value_or(0)));
  }
  return layout;
}

// ---- Stored keys of one level -----------------------------------------------------

// The numbers after `prefix` in "prefix%d" or "prefix%d_%d"; false when the
// key has another form.
bool keyNumbers(std::string_view key, std::string_view prefix, int& first, int* second) {
  if (!key.starts_with(prefix)) return false;
  const char* at = key.data() + prefix.size();
  const char* end = key.data() + key.size();
  // For "Diamond_Enable_12_5" this reads 12 and stops at the underscore, and the second parse
  // reads 5 up to the end. A minus sign is accepted, so a key of level -1 is still recognised and
  // can be reported.
  auto parsed = std::from_chars(at, end, first);
  if (parsed.ec != std::errc{}) return false;
  // With one number wanted, nothing may follow it: "View_Done_Counter_7" matches and
  // "View_Done_Counter_7_1" does not.
  if (second == nullptr) return parsed.ptr == end;
  if (parsed.ptr == end || *parsed.ptr != '_') return false;
  parsed = std::from_chars(parsed.ptr + 1, end, *second);
  return parsed.ec == std::errc{} && parsed.ptr == end;
}

// What the store says about one level. The defaults stand for absent keys: not opened and nothing
// filled.
struct Stored_Level {
  bool opened = false;
  int filledCount = 0;
  std::map<int, int> slots;        // slot -> stored state
  std::map<int, int> kindCounts;   // kind -> stored count
};

// A level enters the map with its first matching key, so levels without such keys are not checked
// at all. Keys of other forms are passed over.
std::map<int, Stored_Level> storedLevels(const std::vector<engine::StoreEntry>& entries) {
  std::map<int, Stored_Level> levels;
  for (const engine::StoreEntry& entry : entries) {
    // Fresh for each entry, and a failed match may leave a number behind, so they are used only
    // after a match succeeds.
    int level = 0;
    int number = 0;
    if (keyNumbers(entry.key, "Diamond_Enable_", level, &number)) {
      levels[level].slots[number] = entry.value;
    } else if (keyNumbers(entry.key, "Shape_Counter_", level, &number)) {
      levels[level].kindCounts[number] = entry.value;
    } else if (keyNumbers(entry.key, "View_Done_Counter_", level, nullptr)) {
      levels[level].filledCount = entry.value;
    } else if (keyNumbers(entry.key, "FirstTime_Level_Open_", level, nullptr)) {
      levels[level].opened = entry.value != 0;
    }
  }
  return levels;
}

// Recounts the filled slots from their states and holds the stored totals against that. With kinds
// 2, 2, 5 and states 1, -1, 1, kinds 2 and 5 must count one each and the level two.
std::string checkLevel(int level, const Stored_Level& stored, const Level_Layout& layout) {
  std::ostringstream problem;
  const int slotCount = static_cast<int>(layout.slotKinds.size());
  std::map<int, int> filledOfKind;
  int filled = 0;
  for (const auto& [slot, state] : stored.slots) {
    // A level that was never opened may store no slots. The continue also keeps a bad slot number
    // from indexing slotKinds below.
    if (!stored.opened || slot < 1 || slot > slotCount) {
      problem << "level " << level << " (opened " << stored.opened << ", " << slotCount << " slots) stores slot "
              << slot << "; ";
      continue;
    }
    // 1 means filled and -1 empty; another value is reported and not counted as filled.
    if (state != 1 && state != -1) problem << "level " << level << " slot " << slot << " stored as " << state << "; ";
    if (state == 1) {
      ++filledOfKind[layout.slotKinds[static_cast<std::size_t>(slot - 1)]];
      ++filled;
    }
  }
  // An opened level stores all its slots, the empty ones included, so a smaller or larger number
  // of keys is a problem.
  if (stored.opened && static_cast<int>(stored.slots.size()) != slotCount) {
    problem << "level " << level << " stores " << stored.slots.size() << " of its " << slotCount << " slots; ";
  }
  for (const auto& [kind, count] : stored.kindCounts) {
    // Looking up a kind with no filled slot inserts a zero, so a stored count of 0 passes. Such a
    // kind does have a stored count, so the next loop does not report it.
    if (count != filledOfKind[kind]) {
      problem << "level " << level << " kind " << kind << " counts " << count << " but " << filledOfKind[kind]
              << " of its slots are filled; ";
    }
  }
  // Covers the other direction: a kind with filled slots but no stored count never appears in the
  // loop above.
  for (const auto& [kind, count] : filledOfKind) {
    if (!stored.kindCounts.contains(kind)) problem << "level " << level << " kind " << kind << " has no count; ";
  }
  if (stored.filledCount != filled) {
    problem << "level " << level << " counts " << stored.filledCount << " stones but " << filled
            << " slots are filled; ";
  }
  return problem.str();
}

// The scene's own layer, the first child of the running scene.
const engine::Node* sceneLayer(const engine::Scene* running) {
  // The null result is harmless to callers, since a dynamic_cast of a null pointer gives null.
  if (running == nullptr || running->children().empty()) return nullptr;
  return running->children().front().get();
}

}  // namespace

std::vector<Level_Layout> readLevelLayouts(const engine::FileSystem& files) {
  std::vector<Level_Layout> levels;
  // A level whose file cannot be read still takes its place, which keeps index and level number in
  // step.
  for (int level = 1; level <= kLevelCount; ++level) levels.push_back(readLayout(files, level));
  return levels;
}

// ---- The checks -----------------------------------------------------------------------

std::string sceneName(const engine::Scene* running) {
  const engine::Node* layer = sceneLayer(running);
  if (dynamic_cast<const Loading_Screen*>(layer) != nullptr) return "loading screen";
  if (dynamic_cast<const MainScreen*>(layer) != nullptr) return "main menu";
  if (dynamic_cast<const LevelScreen*>(layer) != nullptr) return "level screen";
  if (const auto* scene = dynamic_cast<const Diamond_Move*>(layer)) {
    return "level " + std::to_string(scene->shownLevel());
  }
  // Empty for no scene and for an unknown one; checkKnownScene rules out the first before it
  // relies on this.
  return {};
}

std::string checkKnownScene(const engine::Scene* running) {
  if (running == nullptr) return "no scene is running";
  // The name is taken from the first child alone, so extra layers would go unnoticed without this
  // count.
  if (running->children().size() != 1) {
    return "the running scene holds " + std::to_string(running->children().size()) + " layers";
  }
  if (sceneName(running).empty()) return "the running scene is none of the game's scenes";
  return {};
}

std::string checkStore(const std::vector<engine::StoreEntry>& entries, const std::vector<Level_Layout>& levels) {
  std::string problems;
  for (const auto& [level, stored] : storedLevels(entries)) {
    // Has to come before the lookup, because level 0 would turn into a huge index.
    if (level < 1 || level > static_cast<int>(levels.size())) {
      problems += "keys of level " + std::to_string(level) + " were written; ";
      continue;
    }
    problems += checkLevel(level, stored, levels[static_cast<std::size_t>(level - 1)]);
  }
  for (const engine::StoreEntry& entry : entries) {
    // Zero is allowed, as a used-up counter; an absent key is not a problem here.
    if ((entry.key == keys::HINT_COUNTER || entry.key == keys::Autofill_COUNTER) && entry.value < 0) {
      problems += entry.key + " is " + std::to_string(entry.value) + "; ";
    }
  }
  return problems;
}

std::string checkDecorationScene(const engine::Scene* running, const engine::SettingsStore& store,
                                 const std::vector<Level_Layout>& levels) {
  const auto* scene = dynamic_cast<const Diamond_Move*>(sceneLayer(running));
  // Nothing is compared on other scenes, without a reset button or while that button is still
  // animating, so an empty result can also mean that the check did not apply.
  if (scene == nullptr || scene->resetButton() == nullptr || scene->resetButton()->hasRunningActions()) return {};
  const int level = scene->shownLevel();
  // at() throws if the shown level has no layout, instead of reading past the end.
  const Level_Layout& layout = levels.at(static_cast<std::size_t>(level - 1));
  std::ostringstream problem;
  for (int slot = 1; slot <= static_cast<int>(layout.slotKinds.size()); ++slot) {
    // The scene's arrays are indexed by the slot or kind number itself, without the shift that
    // slotKinds needs.
    const engine::Sprite* sprite = scene->slotSprites()[slot];
    const int stored = store.getInt(keys::Diamond_Enable(level, slot));
    if (sprite->tag() != stored) problem << "slot " << slot << " has tag " << sprite->tag() << ", stored " << stored << "; ";
    // Holds in one direction: a visible stone must be filled, but a filled one may be hidden.
    if (sprite->isVisible() && sprite->tag() != 1) problem << "slot " << slot << " is shown but not filled; ";
  }
  for (int kind = 1; kind <= layout.kindCount; ++kind) {
    const int counted = scene->placedCount()[kind];
    const int stored = store.getInt(keys::Shape_Counter(level, kind));
    if (counted != stored) problem << "kind " << kind << " counts " << counted << ", stored " << stored << "; ";
  }
  const int stored = store.getInt(keys::View_Done_Counter(level));
  if (scene->filledCount() != stored)
    problem << "filled count " << scene->filledCount() << ", stored " << stored << "; ";
  const std::string text = problem.str();
  // The level is put in front only when there is a problem, so that success stays an empty string.
  return text.empty() ? text : "level " + std::to_string(level) + " scene: " + text;
}

}  // namespace gem::testing
