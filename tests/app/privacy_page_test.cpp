/*
 * Turns folder and file paths into file addresses and checks which addresses count as openable, by
 * comparing whole strings or their ends.
 */
#include "app/privacy_page.hpp"

#include <gtest/gtest.h>

namespace gem::app {
namespace {

TEST(PrivacyPage, DefaultIsAFileAddressInsideTheResources) {
  EXPECT_EQ(defaultPrivacyUrl("/opt/gem/resources"), "file:///opt/gem/resources/privacy_policy.html");
  // The trailing slash and the ".." step are both resolved, so "build/../resources/" gives the
  // same address as the plain folder.
  EXPECT_EQ(defaultPrivacyUrl("/opt/gem/build/../resources/"),
            "file:///opt/gem/resources/privacy_policy.html");
}

TEST(PrivacyPage, FileAddressesEncodeEveryUnsafeByte) {
  // A bare "#" would start a fragment and a bare "%" an escape; é is two bytes in UTF-8, hence
  // %C3%A9.
  EXPECT_EQ(fileUrl("/home/ana/Gem Atelier #2/100%/é.html"),
            "file:///home/ana/Gem%20Atelier%20%232/100%25/%C3%A9.html");
}

TEST(PrivacyPage, RelativeFoldersBecomeAbsolute) {
  const std::string url = defaultPrivacyUrl("resources");
  EXPECT_TRUE(url.starts_with("file:///")) << url;
  EXPECT_TRUE(url.ends_with("/resources/privacy_policy.html")) << url;
}

TEST(PrivacyPage, OnlyWebAndFileAddressesAreOpened) {
  for (const char* good : {"https://example.org/privacy", "HTTP://example.org", "file:///a/b.html"}) {
    EXPECT_TRUE(isOpenableUrl(good)) << good;
  }
  for (const char* bad : {"", "example.org", "--help", "ftp://example.org", "javascript:alert(1)",
                          "http://", "https://exa mple.org", "https://example.org/\t", "file:///a\x7f"}) {
    EXPECT_FALSE(isOpenableUrl(bad)) << bad;
  }
}

}  // namespace
}  // namespace gem::app
