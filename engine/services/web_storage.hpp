#pragma once
// The writable folder of the game in a browser: the page mounts it from
// IndexedDB and loads it before the program starts (web/storage.js), so the
// settings store opens the file of the last visit. Every store flush asks
// the page to write the folder back out, naming the writes it made durable
// (for the page's tests: which writes a completed write-out holds). The
// page writes the changed files in one IndexedDB transaction (a killed
// browser leaves the old state or the new, never half of it), lets the
// flushes of one frame share it, keeps one write-out in flight and one
// waiting, and writes out once a second besides, for the photos.

#include <string>
#include <vector>

#include "engine/services/settings_store.hpp"

namespace engine {

inline constexpr const char* browserWritableFolder = "/data";

// Asks the page for a write-out of the writable folder; `writes` are the
// store's writes it makes durable, as "key=value" texts.
void requestBrowserWriteOut(const std::vector<std::string>& writes = {});

// Makes every flush of the store it observes a write-out. Called on the
// store's thread, the browser's main thread.
class BrowserStorageSync final : public StoreObserver {
 public:
  void written(const StoreEntry& entry) override;
  void flushed() override;

 private:
  std::vector<std::string> unflushed_;
};

}  // namespace engine
