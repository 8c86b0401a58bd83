// The note that progress cannot be saved, in the started game: it shows
// over every scene while the store keeps its writes in memory, and it goes
// once a retry finds the folder usable, with everything saved.
#include "shell/store_notice.hpp"

#include <gtest/gtest.h>

#include "engine/core/director.hpp"
#include "engine/core/layer.hpp"
#include "engine/services/log.hpp"
#include "engine/services/settings_store.hpp"
#include "shell/notice_layer.hpp"
#include "shell/stored_keys.hpp"
#include "tests/shell_app/started_game.hpp"

namespace gem {
namespace {

using testing::StartedGame;
using testing::TemporaryFolder;

// The text of the notice's label, empty while none shows.
std::string noticeText(const engine::Context& ctx) {
  const engine::Node* notice = Shown_Notice(ctx, kStoreNoticeName);
  if (notice == nullptr) return {};
  for (const auto& child : notice->children()) {
    if (const auto text = child->details().text) return *text;
  }
  return "(a notice without text)";
}

void runFrames(const engine::Context& ctx, int count) {
  for (int i = 0; i < count; ++i) ctx.director.runFrame();
}

TEST(StoreNotice, ShowsOverEverySceneUntilARetrySavesEverything) {
  TemporaryFolder folder;
  testing::writeText(folder / "blocked", "a file where the data folder should be");
  engine::LogCapture log;
  StartedGame game(640, 1136, folder / "blocked" / "data");
  ASSERT_TRUE(game.launch());
  const engine::Context& ctx = game.context();
  EXPECT_EQ(noticeText(ctx), "Progress cannot be saved: the data folder cannot be used");

  ctx.director.replaceScene(engine::Scene::create());
  runFrames(ctx, 60);
  EXPECT_EQ(noticeText(ctx), "Progress cannot be saved: the data folder cannot be used");

  std::filesystem::remove(folder / "blocked");
  runFrames(ctx, static_cast<int>(kStoreRetrySeconds * 60));
  EXPECT_EQ(noticeText(ctx), "");
  EXPECT_EQ(ctx.director.overlay(), nullptr);
  EXPECT_TRUE(ctx.store.isPersistent());
  const engine::SettingsStore saved(folder / "blocked" / "data" / engine::SettingsStore::kDefaultFileName);
  EXPECT_TRUE(saved.getBool(keys::First_Time));  // written at start-up, kept in memory until now
}

TEST(StoreNotice, NothingShowsWhileTheStoreSaves) {
  TemporaryFolder data;
  StartedGame game(640, 1136, data.path());
  ASSERT_TRUE(game.launch());
  runFrames(game.context(), 10);
  EXPECT_EQ(game.context().director.overlay(), nullptr);
}

}  // namespace
}  // namespace gem
