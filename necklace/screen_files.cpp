/*
 * Lists the files a screen needs and holds its opening back until they have arrived. The two list
 * functions only put names together and open nothing, so a list can also serve to fetch ahead, as
 * the level screen does when a level is chosen. Open_When_Fetched hands a list to the platform and
 * leaves the rest to the callback, which either opens the screen or gives the player the present
 * one back.
 */
#include "necklace/screen_files.hpp"

#include <utility>

#include "engine/core/context.hpp"
#include "engine/core/director.hpp"
#include "engine/core/event_dispatcher.hpp"
#include "engine/platform/platform.hpp"
#include "engine/services/log.hpp"
#include "necklace/level_data.hpp"
#include "necklace/level_outline.hpp"
#include "necklace/level_slot_counts.hpp"
#include "necklace/stone_pictures.hpp"
#include "shell/fetch_notice.hpp"
#include "shell/resource_names.hpp"

namespace gem {

namespace {

std::vector<std::string> interfacePictures() {
  return {resources::kInterfacePictures.begin(), resources::kInterfacePictures.end()};
}

}  // namespace

std::vector<std::string> Level_Screen_Files() {
  std::vector<std::string> files = interfacePictures();
  files.emplace_back(kSlotCountsFileName);
  for (int level = 1; level <= resources::kLevelCount; ++level) {
    files.push_back(Level_File_Name(level));
    files.push_back(Level_Outline_Thumbnail_Name(level));
  }
  return files;
}

std::vector<std::string> Design_Files(int level) {
  // No design has that number: its level file is refused when opened.
  if (level < 1 || level > resources::kLevelCount) return {Level_File_Name(level)};
  std::vector<std::string> files = interfacePictures();
  for (std::string name : {Level_File_Name(level), resources::formatName(resources::DM_Nacklash_Border_Pattern, level),
                           std::string(resources::DM_Page), std::string(resources::DM_Stone_1)}) {
    files.push_back(std::move(name));
  }
  // levelStones indexes its table without a range check, so the test at the top must come first.
  const stone_pictures::LevelStones& stones = stone_pictures::levelStones(level);
  for (int kind = 1; kind <= stones.count; ++kind) {
    files.push_back(resources::formatName(resources::DM_Nacklash_Pattern, level, kind));
    // Kinds count from 1 in file names but from 0 in the array: kind 2 of level 4 is kinds[1],
    // DM_Stone_12.png.
    files.push_back(stone_pictures::pictureName(stones.kinds[static_cast<std::size_t>(kind - 1)]));
  }
  return files;
}

void Open_When_Fetched(const engine::Context& ctx, const std::vector<std::string>& files, const std::string& what,
                       std::function<void()> open) {
  // The answer may come after this function has returned, so what and open are held by value; ctx
  // is only referenced and must outlive the fetch.
  ctx.platform.fetchResources(files, [&ctx, what, open = std::move(open)](bool available) {
    if (available) {
      open();
      return;
    }
    engine::logf("the files of %s could not be fetched; staying on this screen", what.c_str());
    Show_Fetch_Notice(ctx, what);
    ctx.director.eventDispatcher().setEnabled(true);
  });
}

}  // namespace gem
