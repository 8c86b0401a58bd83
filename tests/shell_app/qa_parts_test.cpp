// The parts of the program a QA run is made of: the journal of log lines,
// audio calls and host calls; the scene-tree and store dumps; JSON text.
#include <gtest/gtest.h>

#include <thread>

#include "app/json_text.hpp"
#include "app/qa_dumps.hpp"
#include "app/qa_journal.hpp"
#include "engine/core/actions.hpp"
#include "engine/core/layer.hpp"
#include "engine/core/sprite.hpp"
#include "engine/widgets/label.hpp"
#include "engine/widgets/particles/particle_system.hpp"
#include "engine/widgets/progress_bar.hpp"
#include "host/host_methods.hpp"
#include "host/test_host.hpp"
#include "tests/support/headless_game.hpp"

namespace gem::app {
namespace {

// Sends one event through each source in turn and compares the whole journal, so a lost, doubled
// or misplaced line fails.
TEST(QaJournal, KeepsLogLinesAudioAndHostCallsInTheOrderTheyHappened) {
  engine::LogCapture quiet;  // the journal's sink passes lines on to it
  host::TestHost testHost;
  host::RecordingBridge bridge(testHost);
  QaJournal journal(bridge);
  JournalLogSink sink(journal);
  auto recorder = std::make_unique<engine::RecordingAudioPlayer>();
  // Moving the unique_ptr below hands over ownership but leaves the player where it is, so this
  // reference holds for as long as `audio` lives.
  engine::RecordingAudioPlayer& inner = *recorder;
  JournalAudioPlayer audio(std::move(recorder), journal);

  audio.playMusic("MainBgSound.mp3", true);
  bridge.callVoid(host::methods::kReviewPopup);
  engine::log("frame \"thread\"");
  // Joined at once, which gives the worker's line a fixed place in the order while still logging
  // from a second thread.
  std::thread([] { engine::log("worker"); }).join();
  audio.setMusicVolume(0.5f);

  // The audio lines end with both volumes as they stand after the call, so the last one shows 0.5
  // twice: as the argument and as the new music volume. Quotes inside a log line come out escaped.
  EXPECT_EQ(journal.jsonLines(),
            "{\"source\":\"audio\",\"call\":\"playMusic\",\"file\":\"MainBgSound.mp3\",\"loop\":true,\"music\":1,"
            "\"effects\":1}\n"
            "{\"source\":\"host\",\"call\":\"AppActivity.Review_Popup()\",\"found\":true}\n"
            "{\"source\":\"log\",\"line\":\"frame \\\"thread\\\"\"}\n"
            "{\"source\":\"log\",\"line\":\"worker\"}\n"
            "{\"source\":\"audio\",\"call\":\"setMusicVolume\",\"volume\":0.5,\"music\":0.5,\"effects\":1}\n");
  // Every call went on to the real player.
  ASSERT_EQ(inner.calls().size(), 2u);
  EXPECT_EQ(inner.music(), "MainBgSound.mp3");
  EXPECT_EQ(inner.musicVolume(), 0.5f);
  EXPECT_TRUE(quiet.contains("worker"));
}

TEST(SceneTreeJson, DescribesEachNodeWithItsPictureWorldBoxAndActions) {
  testing::HeadlessGame game;
  auto scene = engine::Scene::create();
  auto* root = scene->addChild(engine::Layer::create());
  root->setScaleY(0.5f);  // about the screen centre
  auto* background = root->addChild(engine::Sprite::create(game.context().textures.get("DM_Blank_Bg.png")));
  background->setPosition({320, 568});
  background->setName("background");
  background->setTag(7);
  background->setOpacity(128);
  // No frame runs before the dump, so the rotation counts as one action but has not yet turned the
  // box.
  background->runAction(engine::repeatForever(engine::rotateBy(1.0, 90)));
  // Added last but with order -1, so the dump must list it before the sprite.
  root->addChild(engine::Node::create(), -1)->setVisible(false);

  const std::string tree = sceneTreeJson(*scene);
  // The box is x, y, width and height in world points. Halving a height of 1136 about y = 568
  // leaves 568, starting at 568 - 284 = 284.
  EXPECT_NE(tree.find("  {\"type\":\"engine::Layer\",\"name\":\"\",\"tag\":-1,\"picture\":\"\",\"visible\":true,"
                      "\"opacity\":255,\"scale\":[1,0.5],\"box\":[0,284,640,568],\"actions\":0,\"children\":[\n"
                      "    {\"type\":\"engine::Node\","),
            std::string::npos)
      << tree;
  EXPECT_NE(tree.find("\"visible\":false"), std::string::npos);
  // Scale is the node's own, [1,1], while the box includes the parent's halving. The closing
  // brackets in the text also prove that the sprite is the last child.
  EXPECT_NE(tree.find("    {\"type\":\"engine::Sprite\",\"name\":\"background\",\"tag\":7,\"picture\":\"DM_Blank_Bg.png\","
                      "\"visible\":true,\"opacity\":128,\"scale\":[1,1],\"box\":[0,284,640,568],\"actions\":1,"
                      "\"children\":[]}\n  ]}\n]}\n"),
            std::string::npos)
      << tree;
}

TEST(SceneTreeJson, LabelsGiveTheirTextAndPictureKindsTheirPicture) {
  testing::HeadlessGame game;
  const engine::Context& ctx = game.context();
  auto scene = engine::Scene::create();
  scene->addChild(engine::Label::create(ctx, "Play \"now\"", "IMPACT.TTF", 24));
  scene->addChild(engine::ProgressBar::create(ctx.textures.get("LD_Progress_Up.png")));
  scene->addChild(engine::ParticleSystem::create(ctx, "PlayParticle.plist"));

  const std::string tree = sceneTreeJson(*scene);
  // A label has no picture but an extra text field, with its quotes escaped.
  EXPECT_NE(tree.find("{\"type\":\"engine::Label\",\"name\":\"\",\"tag\":-1,\"picture\":\"\",\"text\":\"Play \\\"now\\\"\","),
            std::string::npos)
      << tree;
  EXPECT_NE(tree.find("{\"type\":\"engine::ProgressBar\",\"name\":\"\",\"tag\":-1,\"picture\":\"LD_Progress_Up.png\","),
            std::string::npos);
  // The picture is the particle's texture, not the plist name the system was created from.
  EXPECT_NE(tree.find("{\"type\":\"engine::ParticleSystem\",\"name\":\"\",\"tag\":-1,\"picture\":\"Particle_Star.png\","),
            std::string::npos);
}

// A notice over the scene (the director's overlay) is part of what the
// player sees, so the dump gives it after the scene's own children.
TEST(SceneTreeJson, GivesTheOverlayAfterTheScene) {
  auto scene = engine::Scene::create();
  scene->addChild(engine::Node::create())->setName("in the scene");
  auto overlay = engine::Node::create();
  overlay->addChild(engine::Node::create())->setName("notice");

  const std::string tree = sceneTreeJson(*scene, overlay.get());
  EXPECT_NE(tree.find("\"name\":\"in the scene\""), std::string::npos) << tree;
  // With an overlay the scene sits one level deeper in an enclosing object, so its closing bracket
  // is indented by two spaces; without one it stands at the line's start.
  EXPECT_NE(tree.find("]}\n  ]"), std::string::npos) << tree;
  const auto overlayAt = tree.find(",\"overlay\":\n  {\"type\":\"engine::Node\"");
  ASSERT_NE(overlayAt, std::string::npos) << tree;
  EXPECT_GT(tree.find("\"name\":\"notice\""), overlayAt) << tree;
  EXPECT_EQ(tree.substr(tree.size() - 5), "]}\n}\n") << tree;
  // Without the second argument the overlay key is left out altogether, not written as null.
  EXPECT_EQ(sceneTreeJson(*scene).find("overlay"), std::string::npos);
}

TEST(StoreJson, WritesEveryKeyWithItsType) {
  // Entries hold their value as an integer and the type decides how it prints: a Bool of 0 becomes
  // false, an Int of -1 stays -1.
  EXPECT_EQ(storeJson({{"MusicOn", engine::StoreValueType::Bool, 0}, {"Shape_Counter_1_2", engine::StoreValueType::Int, -1}}),
            "[\n  {\"key\":\"MusicOn\",\"type\":\"bool\",\"value\":false},\n"
            "  {\"key\":\"Shape_Counter_1_2\",\"type\":\"int\",\"value\":-1}\n]\n");
  // An empty store is still a valid JSON array, kept on one line.
  EXPECT_EQ(storeJson({}), "[]\n");
}

TEST(JsonText, EscapesWhatJsonForbidsAndPrintsShortExactNumbers) {
  EXPECT_EQ(jsonString("a\"b\\c\nd\te\x01\x7f" "\xc3\xa9"), "\"a\\\"b\\\\c\\nd\\te\\u0001\\u007f\xc3\xa9\"");
  // As a float 0.05 is really 0.0500000007; the number printed is the short one that reads back as
  // the same float.
  EXPECT_EQ(jsonNumber(0.05f), "0.05");
  // Negative zero loses its sign, so two equal values cannot give different dumps.
  EXPECT_EQ(jsonNumber(-0.0f), "0");
  EXPECT_EQ(jsonNumber(62.666668f), "62.666668");
  // JSON has no way to write infinity, so null stands in and the text stays parseable.
  EXPECT_EQ(jsonNumber(std::numeric_limits<float>::infinity()), "null");
}

}  // namespace
}  // namespace gem::app
