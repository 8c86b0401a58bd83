#pragma once
// UTF-8 <-> UTF-16 for text crossing into Java.
//
// JNI's own "UTF" functions use Java's modified UTF-8, which writes
// characters beyond U+FFFF as two three-byte halves; the bridge converts to
// and from real UTF-16 itself so the game sees standard UTF-8. Malformed
// input (bad or truncated sequences, overlong forms, lone surrogates)
// becomes U+FFFD instead of corrupting the rest of the text.

#include <string>
#include <string_view>

namespace host::jni {

std::u16string utf8ToUtf16(std::string_view utf8);
std::string utf16ToUtf8(std::u16string_view utf16);

}  // namespace host::jni
