// Sections: choosing the platform; the program's parts and their order of
// destruction; running.
#include "app/desktop_program.hpp"

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <stdexcept>
#include <string_view>

#include "app/display_area.hpp"
#include "app/privacy_page.hpp"
#include "app/qa_journal.hpp"
#include "app/qa_runner.hpp"
#include "app/qa_timeline.hpp"
#include "app/reward_panel.hpp"
#include "app/scripted_platform.hpp"
#include "app/store_record.hpp"
#include "engine/core/director.hpp"
#include "engine/platform/headless_platform.hpp"
#include "engine/platform/sdl_platform.hpp"
#include "engine/services/log.hpp"
#include "engine/widgets/particles/particle_seed.hpp"
#include "host/debug_log.hpp"
#include "host/desktop_host.hpp"
#include "host/recording_bridge.hpp"
#include "game/game_application.hpp"
#include "shell/privacy_policy.hpp"

namespace gem::app {
namespace {

// Every QA run draws the same particles.
constexpr std::uint32_t kQaParticleSeed = 1;

// ---- Choosing the platform ---------------------------------------------------

// Without a display SDL would be given its off-screen driver, and the game
// would run in a window nobody sees until it is killed. A driver asked for
// by name (SDL_VIDEODRIVER) is left to SDL.
void requireDisplay() {
  // A null result means there is no fallback to judge, so SDL chooses for itself; only the
  // "offscreen" fallback is refused.
  const char* fallback = engine::defaultVideoDriver(std::getenv);
  if (fallback == nullptr || std::string_view(fallback) != "offscreen") return;
  throw std::runtime_error(
      "no display to open a window on (neither DISPLAY nor WAYLAND_DISPLAY is set); "
      "use --headless to play without a window");
}

// A headless run returns before any display is looked for, so it also works on a machine without
// one.
std::unique_ptr<engine::Platform> makePlatform(const Options& options) {
  if (options.headless) {
    const PixelSize size = options.window.value_or(kHeadlessWindow);
    return std::make_unique<engine::HeadlessPlatform>(size.width, size.height);
  }
  requireDisplay();
  // value_or evaluates its argument first, so the display is measured even when --window is given.
  const PixelSize size = options.window.value_or(defaultWindowSize(usableDisplayArea()));
  engine::SdlWindowOptions window;
  window.title = kProductTitle;
  window.pixelWidth = size.width;
  window.pixelHeight = size.height;
  return std::make_unique<engine::SdlPlatform>(window);
}

// ---- The program's parts ---------------------------------------------------------

// Members are destroyed in reverse order: the game goes first, while the
// platform, the host and the journal it uses still exist.
class DesktopProgram {
 public:
  // The initialisers build chains of wrappers: the recording host around the desktop host, the
  // journal reading that recording, the scripted platform around the real one. The body then
  // registers these parts with the host layer and the game. If makePlatform throws, the members
  // built so far are destroyed but the destructor body does not run; nothing has been registered
  // by this body at that point.
  DesktopProgram(const Options& options, bool scripted, const std::filesystem::path& resources)
      : scripted_(scripted),
        desktopHost_({options.levelOrder.value_or(""), options.online}),
        recordingHost_(desktopHost_),
        journal_(recordingHost_),
        journalLog_(scripted ? std::make_unique<JournalLogSink>(journal_) : nullptr),
        storeRecord_(storeRecordFromEnvironment()),
        platform_(makePlatform(options)),
        scriptedPlatform_(*platform_) {
    // Host lines go into the engine's log, so in a scripted run they also pass through the
    // journal's sink.
    host::setLogSink([](std::string_view line) { engine::log(line); });
    // The two branches have different pointer types, and the cast gives them the common one. The
    // bridge is set before Application_Init, so a host call made during the start already has a
    // receiver.
    host::setActiveBridge(scripted_ ? static_cast<host::Bridge*>(&recordingHost_) : &desktopHost_);
    Set_Privacy_Policy_Url(options.privacyUrl.value_or(defaultPrivacyUrl(resources)));
    GameApplication& application = Application_Init(gamePlatform(), settingsFor(options, resources));
    application.context().store.setObserver(storeRecord_.get());
    // The panel is built on the application's context, so it can only be made after
    // Application_Init.
    rewardPanel_ = std::make_unique<RewardPanel>(application.context());
    desktopHost_.setRewardPanelPresenter(rewardPanel_.get());
    // The hook keeps `this`, which stays valid because the class can be neither copied nor moved.
    // It is how the host's time advances with the game's frames.
    application.context().director.setFrameHook([this](double seconds) { desktopHost_.advance(seconds); });
  }

  // Runs while the members still exist. The panel is detached first, then the game is released
  // with bridge and log sink still in place for its last calls, and only then are those two
  // cleared, before the objects behind them go.
  ~DesktopProgram() {
    desktopHost_.setRewardPanelPresenter(nullptr);
    Release_Application();
    host::setActiveBridge(nullptr);
    host::setLogSink({});
  }

  DesktopProgram(const DesktopProgram&) = delete;
  DesktopProgram& operator=(const DesktopProgram&) = delete;

  GameApplication& application() { return *Current_Application(); }
  ScriptedPlatform& scriptedPlatform() { return scriptedPlatform_; }
  QaJournal& journal() { return journal_; }

 private:
  // The scripted platform is built in every run, but the game gets it only when a script is
  // played.
  engine::Platform& gamePlatform() { return scripted_ ? scriptedPlatform_ : *platform_; }

  // The audio output follows --headless, not the script: a script played in a window still sounds
  // on the device, and its calls are journaled through the wrapper as well.
  engine::ApplicationSettings settingsFor(const Options& options, const std::filesystem::path& resources) {
    engine::ApplicationSettings settings;
    settings.resourceFolders = {resources};
    settings.writableDirectory = options.dataDir.value_or(std::filesystem::path{});
    settings.audio = options.headless ? engine::AudioOutput::Recording : engine::AudioOutput::Device;
    if (scripted_) {
      // The wrapper takes ownership of the player and writes to journal_, so the journal must
      // outlive the game's audio.
      settings.wrapAudio = [this](std::unique_ptr<engine::AudioPlayer> player) -> std::unique_ptr<engine::AudioPlayer> {
        return std::make_unique<JournalAudioPlayer>(std::move(player), journal_);
      };
    }
    return settings;
  }

  // Declaration order is construction order, so a member that refers to another must stay below
  // it: the recording host below the desktop host, the journal below the recording host,
  // scriptedPlatform_ below platform_.
  bool scripted_;
  host::DesktopHost desktopHost_;
  host::RecordingBridge recordingHost_;
  QaJournal journal_;
  std::unique_ptr<JournalLogSink> journalLog_;
  std::unique_ptr<StoreRecord> storeRecord_;  // the crash test's, when it asks for one
  std::unique_ptr<engine::Platform> platform_;
  ScriptedPlatform scriptedPlatform_;
  std::unique_ptr<RewardPanel> rewardPanel_;
};

// ---- Running ------------------------------------------------------------------------

ExitStatus playScript(DesktopProgram& program, const Script& script) {
  // Set before launch(), so that particles made by the first scene already use the fixed seed.
  engine::setParticleSeed(kQaParticleSeed);
  GameApplication& application = program.application();
  if (!application.launch()) {
    return exitFailure;
  }
  // The runner is built on the timeline, which is declared first and so outlives it.
  const Timeline timeline(script);
  QaRunner runner(timeline, application.context(), program.scriptedPlatform(), program.journal());
  return runner.run() == QaRunResult::Done ? exitDone : exitFailure;
}

}  // namespace

ExitStatus runDesktopProgram(const Options& options, const std::optional<Script>& script,
                             const std::filesystem::path& defaultResourceDir) {
  const std::filesystem::path resources = options.resourceDir.value_or(defaultResourceDir);
  DesktopProgram program(options, script.has_value(), resources);
  // The level is handed over before launch() or run() starts the game, and it applies to scripted
  // and ordinary runs alike.
  if (options.openLevel) {
    program.application().Open_Level_At_Start(*options.openLevel);
  }
  if (script) {
    return playScript(program, *script);
  }
  // A nonzero result of the game becomes exitFailure, so statuses 2 and 3 stay reserved for main.
  return program.application().run() == 0 ? exitDone : exitFailure;
}

}  // namespace gem::app
