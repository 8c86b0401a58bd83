/*
 * Builds file addresses from paths and decides which addresses may be opened. Encoding and
 * checking fit together: fileUrl percent-encodes blanks and control characters, the bytes that
 * isOpenableUrl refuses.
 */
#include "app/privacy_page.hpp"

#include <algorithm>
#include <array>
#include <cctype>

namespace gem::app {
namespace {

// The ranges are spelled out because std::isalnum depends on the locale and could let non-ASCII
// bytes through unencoded.
bool isUnreservedOrSlash(unsigned char byte) {
  const bool asciiLetterOrDigit =
      (byte >= 'a' && byte <= 'z') || (byte >= 'A' && byte <= 'Z') || (byte >= '0' && byte <= '9');
  return asciiLetterOrDigit || byte == '-' || byte == '.' || byte == '_' || byte == '~' ||
         byte == '/';
}

bool startsWithIgnoringCase(std::string_view text, std::string_view prefix) {
  // The size test comes first, since std::equal would otherwise read past the end of a shorter
  // text.
  return text.size() >= prefix.size() &&
         std::equal(prefix.begin(), prefix.end(), text.begin(), [](char a, char b) {
           return std::tolower(static_cast<unsigned char>(a)) ==
                  std::tolower(static_cast<unsigned char>(b));
         });
}

bool isBlankOrControl(char c) {
  const auto byte = static_cast<unsigned char>(c);
  return byte <= 0x20 || byte == 0x7F;
}

}  // namespace

// Works byte by byte: a space (0x20) becomes %20, and a two-byte UTF-8 letter C3 A9 becomes
// %C3%A9.
std::string fileUrl(const std::filesystem::path& path) {
  constexpr std::string_view hexDigits = "0123456789ABCDEF";
  std::string url = "file://";
  for (const char c : std::filesystem::absolute(path).lexically_normal().string()) {
    const auto byte = static_cast<unsigned char>(c);
    if (isUnreservedOrSlash(byte)) {
      url += c;
    } else {
      url += '%';
      url += hexDigits[byte >> 4];
      url += hexDigits[byte & 0x0F];
    }
  }
  return url;
}

std::string defaultPrivacyUrl(const std::filesystem::path& resourceDir) {
  return fileUrl(resourceDir / kPrivacyPageFile);
}

bool isOpenableUrl(std::string_view address) {
  constexpr std::array<std::string_view, 3> schemes{"http://", "https://", "file://"};
  const bool knownScheme = std::any_of(schemes.begin(), schemes.end(), [&](std::string_view scheme) {
    return startsWithIgnoringCase(address, scheme) && address.size() > scheme.size();
  });
  return knownScheme && std::none_of(address.begin(), address.end(), isBlankOrControl);
}

}  // namespace gem::app
