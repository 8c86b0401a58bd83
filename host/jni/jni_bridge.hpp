#pragma once
// The phone build's bridge: every call looks up a static Java method with
// FindClass and GetStaticMethodID and calls it through JNI.
//
// A failed lookup, or a Java exception thrown by the host method, is
// cleared before the call returns, so no exception is ever left pending.
// Each call runs in its own JNI local frame, which releases every local
// reference it made. Text crosses as real UTF-16 (see utf16.hpp). A thread
// the JVM does not know is attached for the length of the call.

#include <jni.h>

#include "host/bridge.hpp"

namespace host::jni {

// When the host loads the game library (System.loadLibrary("gem_atelier")),
// its load hook makes a JniBridge the active bridge (jni_exports.cpp).
class JniBridge final : public Bridge {
 public:
  explicit JniBridge(JavaVM* vm) : vm_(vm) {}

 protected:
  std::optional<Answer> invoke(const StaticMethod& method, std::span<const Argument> args,
                               ReturnKind returns) override;

 private:
  JavaVM* vm_;
};

}  // namespace host::jni
