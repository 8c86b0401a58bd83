#pragma once
// The address the main menu's privacy button opens in the system browser.
// By default it is a page shipped with the resources, given to the browser
// as a file:// address; `--privacy-url` replaces it.

#include <filesystem>
#include <string>
#include <string_view>

namespace gem::app {

// Name of the page inside the resource folder.
inline constexpr std::string_view kPrivacyPageFile = "privacy_policy.html";

// "file://" followed by the absolute, normalised path, every byte outside
// the unreserved URL characters and '/' percent-encoded.
std::string fileUrl(const std::filesystem::path& path);

std::string defaultPrivacyUrl(const std::filesystem::path& resourceDir);

// Only web and file addresses without blanks or control characters go to
// the browser: anything else could be taken by the system's opener as an
// option or a program to run.
bool isOpenableUrl(std::string_view address);

}  // namespace gem::app
