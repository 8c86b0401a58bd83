/*
 * Reads the volumes a start of the game logged and holds them against the stored switches. The log
 * is scanned line by line and the last audio line carrying both volumes decides; each switch is
 * then compared with its own volume, and a mismatch becomes one line of text. Without such a line
 * nothing can be compared, so that alone is reported.
 */
#include "tests/crash/sound_check.hpp"

#include <charconv>
#include <optional>

#include "shell/stored_keys.hpp"

namespace gem::crash {
namespace {

struct Volumes {
  float music = 0.0f;
  float effects = 0.0f;
};

// `field` is passed with its quotes and colon, so `"music":` cannot match inside
// `"setMusicVolume"`. The number must follow at once, as a space or quote there gives nullopt.
std::optional<float> numberAfter(std::string_view line, std::string_view field) {
  const auto at = line.find(field);
  if (at == std::string_view::npos) return std::nullopt;
  const char* start = line.data() + at + field.size();
  float number = 0.0f;
  const auto [end, error] = std::from_chars(start, line.data() + line.size(), number);
  if (error != std::errc{} || end == start) return std::nullopt;
  return number;
}

std::optional<Volumes> lastVolumes(std::string_view log) {
  std::optional<Volumes> last;
  while (!log.empty()) {
    const auto newline = log.find('\n');
    const std::string_view line = log.substr(0, newline);
    // A last line without its newline is still examined; dropping the whole rest then ends the
    // loop.
    log.remove_prefix(newline == std::string_view::npos ? log.size() : newline + 1);
    if (line.find("\"source\":\"audio\"") == std::string_view::npos) continue;
    const auto music = numberAfter(line, "\"music\":");
    const auto effects = numberAfter(line, "\"effects\":");
    if (music && effects) last = Volumes{*music, *effects};
  }
  return last;
}

bool isOn(const StoreState& store, const char* key) {
  const auto found = store.find(key);
  return found == store.end() || found->second != 0;
}

std::string onOff(bool on) { return on ? "on" : "off"; }

}  // namespace

std::vector<std::string> switchProblems(std::string_view startLog, const StoreState& storeAtStart) {
  const std::optional<Volumes> volumes = lastVolumes(startLog);
  if (!volumes) return {"the start's log has no audio line"};
  std::vector<std::string> problems;
  const auto compare = [&](const char* key, bool stored, bool playing, float volume) {
    if (stored == playing) return;
    problems.push_back(std::string(key) + " is " + onOff(stored) + " but the game started at volume " +
                       std::to_string(volume));
  };
  // The two limits differ: music plays at low volumes such as 0.02, so anything above 0 counts as
  // on, while switched-off effects may still log 0.001, so they count as on from 0.5.
  compare(keys::MusicOn, isOn(storeAtStart, keys::MusicOn), volumes->music > 0.0f, volumes->music);
  compare(keys::SoundOn, isOn(storeAtStart, keys::SoundOn), volumes->effects >= 0.5f, volumes->effects);
  return problems;
}

}  // namespace gem::crash
