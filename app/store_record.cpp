#include "app/store_record.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <string>

namespace gem::app {

StoreRecord::StoreRecord(const std::filesystem::path& file)
    : descriptor_(::open(file.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644)) {
  if (descriptor_ < 0) {
    throw std::runtime_error("cannot open the store record '" + file.string() + "': " + std::strerror(errno));
  }
}

StoreRecord::~StoreRecord() { ::close(descriptor_); }

void StoreRecord::written(const engine::StoreEntry& entry) {
  append("set " + std::to_string(entry.value) + " " + entry.key + "\n");
}

void StoreRecord::flushed() { append("flushed\n"); }

// One write for the whole line: a kill leaves it whole or absent (an
// appending write of a few bytes to a regular file is not split).
void StoreRecord::append(const std::string& line) {
  ssize_t written = -1;
  do {
    written = ::write(descriptor_, line.data(), line.size());
  } while (written < 0 && errno == EINTR);
}

std::unique_ptr<StoreRecord> storeRecordFromEnvironment() {
  const char* file = std::getenv(kStoreRecordVariable);
  if (file == nullptr || *file == '\0') return nullptr;
  return std::make_unique<StoreRecord>(file);
}

}  // namespace gem::app
