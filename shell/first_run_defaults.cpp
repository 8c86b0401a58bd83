#include "shell/first_run_defaults.hpp"

#include "engine/services/settings_store.hpp"
#include "shell/resource_names.hpp"
#include "shell/stored_keys.hpp"

namespace gem {

bool Write_First_Run_Defaults(engine::SettingsStore& store) {
  if (store.getBool(keys::First_Time)) {
    return false;
  }
  const auto writeBool = [&store](const char* key, bool value) {
    store.setBool(key, value);
    store.flush();
  };
  const auto writeInt = [&store](const std::string& key, int value) {
    store.setInt(key, value);
    store.flush();
  };
  writeBool(keys::SoundOn, true);
  writeBool(keys::MusicOn, true);
  writeInt(keys::HINT_COUNTER, 1);
  writeInt(keys::Autofill_COUNTER, 0);
  for (int level = 1; level <= resources::kLevelCount; ++level) {
    writeInt(keys::View_Done_Counter(level), 0);
  }
  // The gate goes last: a start cut short before it (the process killed,
  // the power lost) writes every default again on the next start, instead
  // of leaving sound, music and the first hint unwritten, read as off.
  writeBool(keys::First_Time, true);
  return true;
}

}  // namespace gem
