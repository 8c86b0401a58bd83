#pragma once
// The one Java VM of a test process (a process can start only one), with the
// stand-in host classes on its class path and checked JNI switched on. It
// starts on first use from the test's main thread, which stays attached, and
// loads the game library the way the host activity does.

#include <jni.h>

#include <string>

namespace gem::testing {

JavaVM* javaVm();
// The main thread's environment.
JNIEnv* javaEnv();

// What the JVM printed since the last call; checked JNI reports misuse here.
std::string takeJvmOutput();

// Calls a static method of a stand-in class; a Java exception fails the test.
void callJava(const char* classPath, const char* name, const char* signature, ...);

// HostLog.take(): the stand-in's record of the calls it received, one a line.
std::u16string takeHostLog();

// Java's own UTF-16 of a string, read without the bridge's conversion.
std::u16string javaChars(JNIEnv* env, jstring text);

}  // namespace gem::testing
