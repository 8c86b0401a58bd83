// Which calls the bridge lets through to a host: the arguments and the
// expected result must fit the JNI signature exactly.
#include <gtest/gtest.h>

#include <vector>

#include "host/static_method.hpp"

namespace {

using host::Argument;
using host::ReturnKind;

TEST(SignatureFits, AcceptsOnlyExactlyMatchingArgumentsAndResult) {
  struct Case {
    const char* signature;
    std::vector<Argument> args;
    ReturnKind returns;
    bool fits;
  };
  const Case cases[] = {
      {"()V", {}, ReturnKind::Void, true},
      {"()Z", {}, ReturnKind::Boolean, true},
      {"(I)V", {5}, ReturnKind::Void, true},
      {"(Ljava/lang/String;)V", {std::string_view("LevelScreen")}, ReturnKind::Void, true},
      {"(I)Ljava/lang/String;", {0}, ReturnKind::Text, true},
      {"(ILjava/lang/String;)V", {1, std::string_view("a")}, ReturnKind::Void, true},
      {"()V", {}, ReturnKind::Text, false},                                // wrong result
      {"(I)V", {}, ReturnKind::Void, false},                               // argument missing
      {"()V", {1}, ReturnKind::Void, false},                               // argument too many
      {"(I)V", {std::string_view("5")}, ReturnKind::Void, false},          // text for an int
      {"(Ljava/lang/String;)V", {5}, ReturnKind::Void, false},             // int for a text
      {"(J)V", {5}, ReturnKind::Void, false},                              // a long: not supported
      {"(Ljava/lang/Object;)V", {std::string_view("x")}, ReturnKind::Void, false},
      {"(I", {5}, ReturnKind::Void, false},                                // malformed
      {"I)V", {5}, ReturnKind::Void, false},
      {"", {}, ReturnKind::Void, false},
      {"()VV", {}, ReturnKind::Void, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(host::signatureFits(c.signature, c.args, c.returns), c.fits) << c.signature;
  }
}

}  // namespace
