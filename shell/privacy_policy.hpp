#pragma once
// The address of the privacy-policy page that the main menu's privacy
// button opens through the platform's browser (ctx.platform.openUrl). The
// desktop program sets it from --privacy-url or to the page shipped with
// the resources; empty until then, and the button then opens nothing.

#include <string>

namespace gem {

void Set_Privacy_Policy_Url(std::string address);
const std::string& Privacy_Policy_Url();

}  // namespace gem
