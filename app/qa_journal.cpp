// Sections: the journal; the log sink; the audio player.
#include "app/qa_journal.hpp"

#include <sstream>

#include "app/json_text.hpp"

namespace gem::app {
namespace {

// Adds just the details that belong to the kind of call, then closes with both current volumes. A
// new kind needs a case here, or its line carries no details of its own.
std::string audioCallJson(const engine::AudioCall& call) {
  std::ostringstream kind;
  kind << call.kind;
  std::string json = "{\"source\":\"audio\",\"call\":" + jsonString(kind.str());
  switch (call.kind) {
    case engine::AudioCallKind::PlayMusic:
      json += ",\"file\":" + jsonString(call.file) + ",\"loop\":" + (call.loop ? "true" : "false");
      break;
    case engine::AudioCallKind::PreloadEffect:
    case engine::AudioCallKind::PlayEffect:
      json += ",\"file\":" + jsonString(call.file);
      break;
    case engine::AudioCallKind::SetMusicVolume:
    case engine::AudioCallKind::SetEffectsVolume:
      json += ",\"volume\":" + jsonNumber(call.volume);
      break;
    case engine::AudioCallKind::StopMusic:
    case engine::AudioCallKind::StopAllEffects:
      break;
  }
  return json + ",\"music\":" + jsonNumber(call.musicVolume) + ",\"effects\":" + jsonNumber(call.effectsVolume) + "}";
}

std::string hostCallJson(const host::HostCall& call) {
  return "{\"source\":\"host\",\"call\":" + jsonString(call.describe()) + ",\"found\":" +
         (call.found ? "true" : "false") + "}";
}

}  // namespace

// ---- The journal ----------------------------------------------------------------

void QaJournal::noteLogLine(std::string_view line) {
  // Lines may come from several threads; the lock guards the list of lines and the count of host
  // calls taken.
  std::lock_guard lock(mutex_);
  // A line from another thread leaves pending host calls waiting, so they may appear after it
  // although they were made earlier.
  if (std::this_thread::get_id() == frameThread_) {
    pickUpHostCalls();  // the bridge's record may only be read on the frame thread
  }
  lines_.push_back("{\"source\":\"log\",\"line\":" + jsonString(line) + "}");
}

// Reads the bridge's record without testing the thread, so it must be called on the frame thread;
// the same holds for jsonLines().
void QaJournal::noteAudioCall(const engine::AudioCall& call) {
  std::lock_guard lock(mutex_);
  pickUpHostCalls();
  lines_.push_back(audioCallJson(call));
}

// Returns the whole journal from its start and clears nothing, so a later call repeats the earlier
// lines.
std::string QaJournal::jsonLines() {
  std::lock_guard lock(mutex_);
  pickUpHostCalls();
  std::string text;
  for (const std::string& line : lines_) {
    text += line;
    text += '\n';
  }
  return text;
}

// Takes no lock itself: the caller must hold mutex_. Running it before a new line is added puts
// earlier host calls ahead of that line. With 3 calls taken and 5 recorded, it adds those at index
// 3 and 4.
void QaJournal::pickUpHostCalls() {
  const auto& calls = hostCalls_.calls();
  for (; hostCallsTaken_ < calls.size(); ++hostCallsTaken_) {
    lines_.push_back(hostCallJson(calls[hostCallsTaken_]));
  }
}

// ---- The log sink -----------------------------------------------------------------

JournalLogSink::JournalLogSink(QaJournal& journal) : previous_(std::make_shared<engine::LogSink>()) {
  // The previous sink is set below, before any line can reach this one.
  auto previous = previous_;
  *previous_ = engine::setLogSink([&journal, previous](std::string_view line) {
    // The sink looks up the previous one at call time through the shared holder, because
    // setLogSink returns it only after this lambda has been made. The captured pointer keeps the
    // holder alive as long as the sink.
    journal.noteLogLine(line);
    // Empty when no sink was installed before.
    if (*previous) {
      (*previous)(line);
    }
  });
}

// Puts the previous sink back while the journal still exists, which requires this object to be
// destroyed before the journal.
JournalLogSink::~JournalLogSink() { engine::setLogSink(*previous_); }

// ---- The audio player ---------------------------------------------------------------

JournalAudioPlayer::JournalAudioPlayer(std::unique_ptr<engine::AudioPlayer> player, QaJournal& journal)
    : player_(std::move(player)), journal_(journal) {}

// The two current volumes are read here, after the call has been forwarded, so a line shows the
// state after the call.
void JournalAudioPlayer::note(engine::AudioCallKind kind, const std::string& file, bool loop, float volume) {
  journal_.noteAudioCall({kind, file, loop, volume, musicVolume(), effectsVolume()});
}

// Like the methods below, forwards first and notes second: a call that throws in the wrapped
// player leaves no line.
void JournalAudioPlayer::playMusic(const std::string& file, bool loop) {
  player_->playMusic(file, loop);
  note(engine::AudioCallKind::PlayMusic, file, loop);
}

void JournalAudioPlayer::stopMusic() {
  player_->stopMusic();
  note(engine::AudioCallKind::StopMusic);
}

void JournalAudioPlayer::preloadEffect(const std::string& file) {
  player_->preloadEffect(file);
  note(engine::AudioCallKind::PreloadEffect, file);
}

void JournalAudioPlayer::playEffect(const std::string& file) {
  player_->playEffect(file);
  note(engine::AudioCallKind::PlayEffect, file);
}

void JournalAudioPlayer::stopAllEffects() {
  player_->stopAllEffects();
  note(engine::AudioCallKind::StopAllEffects);
}

void JournalAudioPlayer::applyMusicVolume(float volume) {
  // The noted volume is the value handed to this method; file and loop are filled with neutral
  // values, which the journal line leaves out for this kind.
  player_->setMusicVolume(volume);
  note(engine::AudioCallKind::SetMusicVolume, {}, false, volume);
}

void JournalAudioPlayer::applyEffectsVolume(float volume) {
  player_->setEffectsVolume(volume);
  note(engine::AudioCallKind::SetEffectsVolume, {}, false, volume);
}

}  // namespace gem::app
