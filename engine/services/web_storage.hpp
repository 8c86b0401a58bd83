#pragma once
// The writable folder of the game in a browser: the page mounts it from
// IndexedDB and loads it before the program starts (web/storage.js), so the
// settings store opens the file of the last visit. Every store flush asks
// the page to write the folder back out (one IndexedDB transaction over
// every changed file, so a killed browser leaves the old state or the new,
// never half of it); the page keeps one write-out in flight and one
// waiting, and writes out once a second besides, for the photos.

#include "engine/services/settings_store.hpp"

namespace engine {

inline constexpr const char* browserWritableFolder = "/data";

// Asks the page for a write-out of the writable folder.
void requestBrowserWriteOut();

// Makes every flush of the store it observes a write-out.
class BrowserStorageSync final : public StoreObserver {
 public:
  void written(const StoreEntry&) override {}
  void flushed() override { requestBrowserWriteOut(); }
};

}  // namespace engine
