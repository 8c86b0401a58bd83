/*
 * Hands out shared claims on a folder, each backed by one flock on the opened directory. A
 * process-wide registry maps a folder's identity to its live claim, so a repeated request shares
 * that claim, and only the first has to lock. The lock goes when the last shared pointer does.
 */
#include "engine/services/folder_claim.hpp"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <map>
#include <mutex>
#include <thread>
#include <utility>

namespace engine {
namespace {

using FolderIdentity = std::pair<dev_t, ino_t>;

// The live claims of this process, by folder.
struct ClaimRegistry {
  std::mutex mutex;
  // Weak pointers, so that the registry does not itself keep a folder locked.
  std::map<FolderIdentity, std::weak_ptr<FolderClaim>> claims;
};

ClaimRegistry& registry() {
  static ClaimRegistry claims;
  return claims;
}

constexpr std::chrono::milliseconds kPollInterval{20};

// Locks the open folder, asking again until `patience` has passed.
bool lockWithin(int descriptor, std::chrono::milliseconds patience) {
  const auto giveUp = std::chrono::steady_clock::now() + patience;
  // Tried before the clock is looked at, so a patience of zero still gets one attempt.
  while (::flock(descriptor, LOCK_EX | LOCK_NB) != 0) {
    if (errno == EINTR) continue;
    if (errno != EWOULDBLOCK || std::chrono::steady_clock::now() >= giveUp) return false;
    std::this_thread::sleep_for(kPollInterval);
  }
  return true;
}

}  // namespace

std::shared_ptr<FolderClaim> FolderClaim::take(const std::filesystem::path& folder,
                                               std::chrono::milliseconds patience) {
  const int descriptor = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  struct stat identity {};
  if (descriptor < 0 || ::fstat(descriptor, &identity) != 0) {
    if (descriptor >= 0) ::close(descriptor);
    return std::make_shared<FolderClaim>(-1);
  }
  ClaimRegistry& claims = registry();
  // Held through the wait below as well, so other takers in this process queue here and then find
  // the claim made.
  const std::lock_guard lock(claims.mutex);
  // Device and inode identify the folder, so different paths to it meet in one entry.
  std::weak_ptr<FolderClaim>& known = claims.claims[{identity.st_dev, identity.st_ino}];
  if (auto shared = known.lock()) {
    ::close(descriptor);
    // Closing the new descriptor leaves the shared lock alone, as flock belongs to the earlier
    // open.
    return shared;
  }
  if (!lockWithin(descriptor, patience)) {
    ::close(descriptor);
    return nullptr;
  }
  auto claim = std::make_shared<FolderClaim>(descriptor);
  known = claim;
  return claim;
}

// Closing the descriptor lets go of the lock.
FolderClaim::~FolderClaim() {
  if (descriptor_ >= 0) ::close(descriptor_);
}

}  // namespace engine
