#pragma once
// One program at a time on a writable folder. A claim is an advisory lock
// (flock) on the folder itself, held while the claim lives, so that a
// second copy of a program started on the same folder does not write over
// the first one's files. The kernel lets go of it when the process ends,
// killed or not, and no file is left behind.
//
// Claims of one process share one lock: several stores of the same program
// (and of its tests) on one folder never refuse each other. A forked child
// shares its parent's lock; a program it executes does not (the lock's
// descriptor closes on exec).

#include <chrono>
#include <filesystem>
#include <memory>

namespace engine {

class FolderClaim {
 public:
  // The claim on `folder`, waiting up to `patience` for another process to
  // let go of it; null when it does not. A folder that cannot be opened
  // (missing, not to be read) gives a claim that locks nothing, as there
  // is then nothing to share.
  static std::shared_ptr<FolderClaim> take(const std::filesystem::path& folder, std::chrono::milliseconds patience);

  explicit FolderClaim(int descriptor) : descriptor_(descriptor) {}
  ~FolderClaim();
  FolderClaim(const FolderClaim&) = delete;
  FolderClaim& operator=(const FolderClaim&) = delete;

 private:
  int descriptor_;  // -1: locks nothing
};

}  // namespace engine
