// Sections: the program's parts; the dumps the page asks for; starting.
#include "app/web_program.hpp"

#include <emscripten.h>

#include <memory>
#include <string>

#include "app/json_text.hpp"
#include "app/privacy_page.hpp"
#include "app/qa_dumps.hpp"
#include "app/reward_panel.hpp"
#include "engine/core/director.hpp"
#include "engine/core/layer.hpp"
#include "engine/platform/web_platform.hpp"
#include "engine/services/audio_player.hpp"
#include "engine/services/log.hpp"
#include "engine/services/web_storage.hpp"
#include "game/game_application.hpp"
#include "host/debug_log.hpp"
#include "host/web/web_host.hpp"
#include "shell/privacy_policy.hpp"

namespace gem::app {
namespace {

// ---- The program's parts ---------------------------------------------------------

// Members are destroyed in reverse order: the game goes first, while the
// platform and the host it uses still exist.
class WebProgram {
 public:
  WebProgram(const Options& options, const std::filesystem::path& resources)
      : host_(options.levelOrder.value_or("")), platform_(kProductTitle) {
    host::setLogSink([](std::string_view line) { engine::log(line); });
    host::setActiveBridge(&host_);
    Set_Privacy_Policy_Url(options.privacyUrl.value_or(defaultPrivacyUrl(resources)));
    GameApplication& application = Application_Init(platform_, settingsFor(resources));
    application.context().store.setObserver(&storage_);
    rewardPanel_ = std::make_unique<RewardPanel>(application.context());
    host_.desktop().setRewardPanelPresenter(rewardPanel_.get());
    application.context().director.setFrameHook([this](double seconds) { host_.desktop().advance(seconds); });
  }

  ~WebProgram() {
    host_.desktop().setRewardPanelPresenter(nullptr);
    Current_Application()->context().store.setObserver(nullptr);
    Release_Application();
    host::setActiveBridge(nullptr);
    host::setLogSink({});
  }

  WebProgram(const WebProgram&) = delete;
  WebProgram& operator=(const WebProgram&) = delete;

  GameApplication& application() { return *Current_Application(); }

  // Fits the game to the canvas again once the canvas has kept a new size
  // for a few frames, so that dragging a window's edge does not build the
  // scene afresh in every frame.
  void fitWhenSettled() {
    const engine::Size size = platform_.windowSize();
    if (size != lastWindowSize_) {
      lastWindowSize_ = size;
      framesAtThisSize_ = 0;
    } else if (++framesAtThisSize_ >= kSettledFrames) {
      application().Fit_Window_Again();
    }
  }

 private:
  static engine::ApplicationSettings settingsFor(const std::filesystem::path& resources) {
    engine::ApplicationSettings settings;
    settings.resourceFolders = {resources};
    settings.writableDirectory = engine::browserWritableFolder;
    settings.audio = engine::AudioOutput::Device;
    return settings;
  }

  host::WebHost host_;
  engine::WebPlatform platform_;
  engine::BrowserStorageSync storage_;
  std::unique_ptr<RewardPanel> rewardPanel_;
  static constexpr int kSettledFrames = 10;
  engine::Size lastWindowSize_;
  int framesAtThisSize_ = 0;
};

// The one program of the page; it lives until the game ends.
std::unique_ptr<WebProgram> program;

void runFrame() {
  engine::Director& director = program->application().context().director;
  program->fitWhenSettled();
  director.runFrame();
  if (!director.hasEnded()) return;
  engine::stopBrowserFrames();
  program.reset();  // the store's last flush, then its write-out
  engine::requestBrowserWriteOut();
}

// ---- The dumps the page asks for -------------------------------------------------------

// The text of the last dump, kept until the next one so the page can read it.
const char* keptText(std::string text) {
  static std::string kept;
  kept = std::move(text);
  return kept.c_str();
}

}  // namespace

// ---- Starting ----------------------------------------------------------------------------

bool startWebProgram(const Options& options, const std::filesystem::path& resources) {
  program = std::make_unique<WebProgram>(options, resources);
  if (options.openLevel) program->application().Open_Level_At_Start(*options.openLevel);
  if (!program->application().launch()) return false;
  engine::runBrowserFrames(runFrame);
  return true;
}

// Empty texts while no game runs (before the start, after its end).
extern "C" const char* gem_web_tree() {
  const GameApplication* application = Current_Application();
  const engine::Scene* scene = application ? application->context().director.runningScene() : nullptr;
  if (scene == nullptr) return keptText("");
  return keptText(sceneTreeJson(*scene, application->context().director.overlay()));
}

extern "C" const char* gem_web_store() {
  const GameApplication* application = Current_Application();
  return keptText(application ? storeJson(application->context().store.entries()) : "");
}

// The volumes the game gave the browser's audio: {"music":0.05,"effects":1}.
extern "C" EMSCRIPTEN_KEEPALIVE const char* gem_web_audio() {
  const GameApplication* application = Current_Application();
  if (application == nullptr) return keptText("");
  const engine::AudioPlayer& audio = application->context().audio;
  return keptText("{\"music\":" + jsonNumber(audio.musicVolume()) + ",\"effects\":" +
                  jsonNumber(audio.effectsVolume()) + "}");
}

}  // namespace gem::app
