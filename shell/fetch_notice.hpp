#pragma once
// Tells the player, over every scene, that the files of a screen could not
// be fetched (a browser offline, or a line that broke on the way): a strip
// along the top saying what needs the connection. The screen the player is
// on stays and plays on; the strip goes after a few seconds, and choosing
// again fetches again (showing the strip afresh should that fail too).

#include <string>

namespace engine {
struct Context;
}

namespace gem {

inline constexpr const char* kFetchNoticeName = "fetch_notice";
inline constexpr double kFetchNoticeSeconds = 4.0;

// What the strip says for `what` ("design 26", "the level screen").
std::string Fetch_Notice_Text(const std::string& what);
void Show_Fetch_Notice(const engine::Context& ctx, const std::string& what);

}  // namespace gem
