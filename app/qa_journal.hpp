#pragma once
// What the program did so far, for the QA log dump: the engine's debug log
// lines, the audio calls and the host calls, in the order they happened, as
// JSON lines:
//
//   {"source":"log","line":"..."}
//   {"source":"audio","call":"playMusic","file":"MainBgSound.mp3","loop":true,"music":0.05,"effects":1}
//   {"source":"host","call":"AppActivity.Screen_View_Name(\"LevelScreen\")","found":true}
//
// Log lines may come from any thread; audio and host calls come from the
// frame thread (the one that made the journal). Host calls are picked up
// from the recording bridge whenever the frame thread notes something else
// and when the journal is written, so a host call sits after the log lines
// the host wrote while answering it.

#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "engine/services/audio_player.hpp"
#include "engine/services/log.hpp"
#include "engine/services/recording_audio_player.hpp"
#include "host/recording_bridge.hpp"

namespace gem::app {

class QaJournal {
 public:
  explicit QaJournal(const host::RecordingBridge& hostCalls) : hostCalls_(hostCalls) {}

  void noteLogLine(std::string_view line);
  void noteAudioCall(const engine::AudioCall& call);
  // Every entry so far, one JSON object a line.
  std::string jsonLines();

 private:
  void pickUpHostCalls();

  const host::RecordingBridge& hostCalls_;
  const std::thread::id frameThread_ = std::this_thread::get_id();
  std::mutex mutex_;
  std::size_t hostCallsTaken_ = 0;
  std::vector<std::string> lines_;
};

// Sends every engine log line to the journal as well as to the sink that
// was there before (standard error), from its making to its end.
class JournalLogSink {
 public:
  explicit JournalLogSink(QaJournal& journal);
  ~JournalLogSink();
  JournalLogSink(const JournalLogSink&) = delete;
  JournalLogSink& operator=(const JournalLogSink&) = delete;

 private:
  std::shared_ptr<engine::LogSink> previous_;
};

// An audio player that notes every call in the journal and passes it on.
class JournalAudioPlayer final : public engine::AudioPlayer {
 public:
  JournalAudioPlayer(std::unique_ptr<engine::AudioPlayer> player, QaJournal& journal);

  void playMusic(const std::string& file, bool loop) override;
  void stopMusic() override;
  void preloadEffect(const std::string& file) override;
  void playEffect(const std::string& file) override;
  void stopAllEffects() override;

 protected:
  void applyMusicVolume(float volume) override;
  void applyEffectsVolume(float volume) override;

 private:
  void note(engine::AudioCallKind kind, const std::string& file = {}, bool loop = false, float volume = 0.0f);

  std::unique_ptr<engine::AudioPlayer> player_;
  QaJournal& journal_;
};

}  // namespace gem::app
