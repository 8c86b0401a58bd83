// The write-out request: the page's own code (Module.gemStorage), run on the
// browser's main thread, where the store flushes.
#include "engine/services/web_storage.hpp"

#include <emscripten.h>

namespace {

// writes: "key=value" texts, separated by spaces.
EM_JS(void, askForWriteOut, (const char* writes), {
  Module.gemStorage.writeOut(UTF8ToString(writes).split(' ').filter(Boolean));
});

}  // namespace

namespace engine {

void requestBrowserWriteOut(const std::vector<std::string>& writes) {
  std::string text;
  for (const std::string& write : writes) text += (text.empty() ? "" : " ") + write;
  askForWriteOut(text.c_str());
}

void BrowserStorageSync::written(const StoreEntry& entry) {
  unflushed_.push_back(entry.key + "=" + std::to_string(entry.value));
}

void BrowserStorageSync::flushed() {
  requestBrowserWriteOut(unflushed_);
  unflushed_.clear();
}

}  // namespace engine
