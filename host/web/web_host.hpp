#pragma once
// What the browser's host does with the game's calls: the desktop host's
// answers (screen names and the rating prompt logged, the level order given
// at start, the rewarded-ad panel), except that connectivity is the
// browser's own (navigator.onLine), asked at every call.
//
// Threading: every method runs on the frame thread.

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

}  // namespace host
