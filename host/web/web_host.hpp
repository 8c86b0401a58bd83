#pragma once
// What the browser's host does with the game's calls: the desktop host's
// answers (screen names and the rating prompt logged, the level order given
// at start, the rewarded-ad panel), except that connectivity is the
// browser's own (navigator.onLine), asked at every call, and a saved
// picture is handed to the page as a download (app/web/page.js).
//
// Threading: every method runs on the frame thread.

#include <filesystem>
#include <optional>
#include <span>
#include <string>

#include "host/bridge.hpp"
#include "host/desktop_host.hpp"

namespace host {

class WebHost final : public Bridge {
 public:
  // `levelOrder`: the page address's ?order=, empty for the natural order.
  explicit WebHost(std::string levelOrder) : desktop_({std::move(levelOrder), false}) {}

  // The desktop host behind this one: its reward panel and frame time.
  DesktopHost& desktop() { return desktop_; }

 protected:
  std::optional<Answer> invoke(const StaticMethod& method, std::span<const Argument> args,
                               ReturnKind returns) override;

 private:
  DesktopHost desktop_;
};

// Whether the browser says it is online.
bool browserIsOnline();

// Hands the PNG at `path` to the page, which offers it as a download, and
// removes the file; false (the file kept, a log line) when it cannot be read
// or the page offers no downloads.
bool offerDownload(const std::filesystem::path& path);

}  // namespace host
