// The value of GEM_PLAIN_RENDERER: only "1" turns the caches and fast codecs
// off, and says so; a value it does not know keeps them on and is named in
// the log, so that a mistyped switch does not pass for a plain run.
#include "engine/core/plain_renderer.hpp"

#include <gtest/gtest.h>

#include "engine/services/log.hpp"

namespace engine {
namespace {

struct SwitchValue {
  const char* value;
  bool plain;
  const char* logged;  // a fragment of the one log line, or nullptr for none
};

TEST(PlainRendererSwitch, OnlyOneTurnsItOnAndAnUnknownValueIsNamed) {
  const SwitchValue values[] = {
      {nullptr, false, nullptr},
      {"", false, nullptr},
      {"0", false, nullptr},
      {"1", true, "GEM_PLAIN_RENDERER=1: every cache and fast codec path is off"},
      {"yes", false, "GEM_PLAIN_RENDERER=yes ignored"},
      {"true", false, "GEM_PLAIN_RENDERER=true ignored"},
      {" 1", false, "GEM_PLAIN_RENDERER= 1 ignored"},
      {"10", false, "GEM_PLAIN_RENDERER=10 ignored"},
  };
  for (const SwitchValue& expected : values) {
    const char* shown = expected.value == nullptr ? "(unset)" : expected.value;
    LogCapture log;
    EXPECT_EQ(plainRendererAskedBy(expected.value), expected.plain) << shown;
    if (expected.logged == nullptr) {
      EXPECT_TRUE(log.lines().empty()) << shown;
    } else {
      ASSERT_EQ(log.lines().size(), 1u) << shown;
      EXPECT_TRUE(log.contains(expected.logged)) << shown << ": " << log.lines().front();
    }
  }
}

}  // namespace
}  // namespace engine
