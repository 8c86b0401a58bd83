/*
 * Runs a small application on a headless platform and checks its start, its loop and its exit
 * code. The probe's launch callback puts up a scene whose timer ends the director after 0.1 s, so
 * a successful run finishes by itself. Each test gives the application a temporary folder, which
 * has to be declared before it so that it is removed after the application is gone.
 */
#include "engine/app/application.hpp"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <vector>

#include "engine/core/layer.hpp"
#include "engine/platform/headless_platform.hpp"
#include "engine/services/recording_audio_player.hpp"

namespace engine {
namespace {

class TemporaryFolder {
 public:
  // The process id keeps test processes running side by side out of each other's folder. Removing
  // the path first clears what an earlier process with the same id may have left; the folder
  // itself is not created here.
  TemporaryFolder() : path_(std::filesystem::temp_directory_path() / ("gem-app-" + std::to_string(::getpid()))) {
    std::filesystem::remove_all(path_);
  }
  ~TemporaryFolder() { std::filesystem::remove_all(path_); }
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

// Starts one scene, stops after a few frames and notes every lifecycle call.
class ProbeApplication : public Application {
 public:
  using Application::Application;
  std::vector<std::string> calls;
  bool startSucceeds = true;

 protected:
  bool applicationDidFinishLaunching() override {
    calls.push_back("launch");
    auto scene = Scene::create();
    scene->scheduleOnce("stop", 0.1, [this](double) { context().director.end(); });
    context().director.runWithScene(std::move(scene));
    // The scene is already handed to the director at this point, so a false result tests that run
    // still refuses to start the loop.
    return startSucceeds;
  }
  void applicationDidEnterBackground() override { calls.push_back("background"); }
  void applicationWillEnterForeground() override { calls.push_back("foreground"); }
};

TEST(Application, BuildsItsServicesInTheWritableDirectoryAndRunsUntilTheDirectorEnds) {
  TemporaryFolder folder;
  HeadlessPlatform platform;
  ProbeApplication app(platform, {{folder.path()}, folder.path() / "data", AudioOutput::Recording});
  // The event is injected before run, yet the expected calls list it after "launch": it waits
  // until the application has started.
  platform.injectLifecycle(LifecycleEvent::EnteredBackground);

  EXPECT_EQ(app.run(), 0);

  EXPECT_EQ(app.calls, (std::vector<std::string>{"launch", "background"}));
  EXPECT_TRUE(std::filesystem::exists(folder.path() / "data" / SettingsStore::kDefaultFileName));
  EXPECT_NE(dynamic_cast<RecordingAudioPlayer*>(&app.context().audio), nullptr);
  EXPECT_EQ(app.context().files.searchPath(), std::vector<std::filesystem::path>{folder.path()});
  // The scene's timer ended the loop after 0.1 s of game time.
  EXPECT_EQ(app.context().director.frameCount(), 6u);
}

// A photo's writer killed before its rename leaves the temporary file,
// which the next start removes; the photo in place stays.
TEST(Application, AStartRemovesTheTemporaryFilesOfAKilledWriter) {
  TemporaryFolder folder;
  const std::filesystem::path data = folder.path() / "data";
  std::filesystem::create_directories(data);
  // A real child process supplies an id that belonged to a writer now dead. It leaves through
  // _exit, which runs no destructors, so its copy of the folder object does not delete the files
  // it has just written.
  const pid_t writer = ::fork();
  if (writer == 0) {
    std::ofstream(data / "photo.png") << "the old photo";
    std::ofstream(data / ("photo.png.tmp-" + std::to_string(::getpid()) + "-0")) << "the new photo";
    ::_exit(0);
  }
  ASSERT_GT(writer, 0);
  int status = 0;
  // Waiting here makes sure both files are complete and the writer has ended before the
  // application looks at them.
  ASSERT_EQ(::waitpid(writer, &status, 0), writer);

  HeadlessPlatform platform;
  // Constructing the application is enough to clean up; run is not called in this test.
  ProbeApplication app(platform, {{folder.path()}, data, AudioOutput::Recording});
  EXPECT_TRUE(std::filesystem::exists(data / "photo.png"));
  EXPECT_FALSE(std::filesystem::exists(data / ("photo.png.tmp-" + std::to_string(writer) + "-0")));
}

TEST(Application, AFailedStartUpRunsNoFrame) {
  TemporaryFolder folder;
  HeadlessPlatform platform;
  ProbeApplication app(platform, {{folder.path()}, folder.path(), AudioOutput::Recording});
  app.startSucceeds = false;

  // A failed launch gives exit code 1, and the frame count of 0 shows that the loop was not
  // entered.
  EXPECT_EQ(app.run(), 1);
  EXPECT_EQ(app.context().director.frameCount(), 0u);
}

}  // namespace
}  // namespace engine
