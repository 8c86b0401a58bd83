/*
 * Starts the test process's Java VM on first use and gives tests the means to call Java and read
 * back what happened. jvm() creates the VM; javaVm() then has AppActivity load the game library
 * once, and javaEnv() goes through javaVm(). Text printed by the VM arrives in captureOutput and
 * waits in a locked buffer until takeJvmOutput() empties it. The stored JNIEnv belongs to the
 * thread that made the first call, so the helpers that use it must stay on that thread.
 */
#include "tests/host/java_vm.hpp"

#include <gtest/gtest.h>

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <utility>
#include <vector>

// The JVM uses SIGSEGV on purpose (null checks, safepoints) and keeps
// memory to the end of the process; AddressSanitizer must let it.
#if defined(__SANITIZE_ADDRESS__)
#define GEM_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define GEM_ASAN 1
#endif
#endif
#ifdef GEM_ASAN
// The sanitizer's runtime finds this function by its exact name, so it needs C linkage.
extern "C" const char* __asan_default_options() {
  return "handle_segv=0:handle_sigbus=0:handle_sigfpe=0:handle_sigill=0:allow_user_segv_handler=1";
}
// Memory the JVM's libraries hand to Java objects (the class path's jar
// inflater among them) is out of the leak checker's sight.
extern "C" const char* __lsan_default_suppressions() {
  return "leak:libjvm.so\nleak:libjava.so\nleak:libzip.so\nleak:libz.so\n";
}
#endif

namespace gem::testing {
namespace {

std::mutex outputMutex;
std::string output;

// Takes the place of vfprintf in the VM. Formatting uses up a va_list, so the first attempt works
// on a copy and the original is kept for a second one. A text of 1024 characters already needs
// that second pass, because the closing zero makes it 1025.
jint JNICALL captureOutput(FILE* /*stream*/, const char* format, va_list args) {
  std::vector<char> buffer(1024);
  va_list copy;
  va_copy(copy, args);
  const int length = std::vsnprintf(buffer.data(), buffer.size(), format, copy);
  va_end(copy);
  if (length < 0) return length;
  if (static_cast<std::size_t>(length) >= buffer.size()) {
    buffer.resize(static_cast<std::size_t>(length) + 1);
    std::vsnprintf(buffer.data(), buffer.size(), format, args);
  }
  // The VM may print from threads of its own.
  const std::lock_guard lock(outputMutex);
  output.append(buffer.data(), static_cast<std::size_t>(length));
  return length;
}

JNIEnv* startJvm(JavaVM** vm) {
  std::string classPath = "-Djava.class.path=" GEM_STANDIN_CLASS_PATH;
  std::vector<JavaVMOption> options = {
      {classPath.data(), nullptr},
      {const_cast<char*>("-Xcheck:jni"), nullptr},
      {const_cast<char*>("-Xrs"), nullptr},
      {const_cast<char*>("-Xmx64m"), nullptr},
      {const_cast<char*>("vfprintf"), reinterpret_cast<void*>(&captureOutput)},
  };
  JavaVMInitArgs init{};
  init.version = JNI_VERSION_1_8;
  init.nOptions = static_cast<jint>(options.size());
  init.options = options.data();
  // An option the VM does not know stops the start, so checked JNI cannot be dropped without
  // notice.
  init.ignoreUnrecognized = JNI_FALSE;
  void* env = nullptr;
  if (JNI_CreateJavaVM(vm, &env, &init) != JNI_OK) {
    std::fputs("cannot start the Java VM\n", stderr);
    std::abort();
  }
  return static_cast<JNIEnv*>(env);
}

struct Jvm {
  JavaVM* vm = nullptr;
  JNIEnv* env = nullptr;
};

Jvm& jvm() {
  // A local static is initialised once, on the first call, even if several threads arrive
  // together.
  static Jvm started = [] {
    Jvm j;
    j.env = startJvm(&j.vm);
    return j;
  }();
  return started;
}

}  // namespace

JavaVM* javaVm() {
  static const bool kLibraryLoaded = [] {
    jvm();
    callJava("org/gematelier/app/AppActivity", "loadGameLibrary", "()V");
    return true;
  }();
  (void)kLibraryLoaded;
  return jvm().vm;
}

JNIEnv* javaEnv() {
  javaVm();
  return jvm().env;
}

std::string takeJvmOutput() {
  const std::lock_guard lock(outputMutex);
  return std::exchange(output, {});
}

void callJava(const char* classPath, const char* name, const char* signature, ...) {
  // Uses jvm() and not javaEnv(): javaVm() calls this function while initialising its static, and
  // entering that initialisation again through javaEnv() is undefined.
  JNIEnv* env = jvm().env;
  jclass owner = env->FindClass(classPath);
  ASSERT_NE(owner, nullptr) << classPath;
  jmethodID id = env->GetStaticMethodID(owner, name, signature);
  ASSERT_NE(id, nullptr) << name;
  va_list args;
  va_start(args, signature);
  env->CallStaticVoidMethodV(owner, id, args);
  va_end(args);
  // Remembered because the exception must be cleared before further JNI work, while the failure is
  // reported at the end.
  const bool threw = env->ExceptionCheck();
  if (threw) {
    env->ExceptionDescribe();
    env->ExceptionClear();
  }
  env->DeleteLocalRef(owner);
  EXPECT_FALSE(threw) << classPath << '.' << name;
}

// Copies UTF-16 units one for one, so a character beyond U+FFFF stays a surrogate pair.
std::u16string javaChars(JNIEnv* env, jstring text) {
  std::vector<jchar> chars(static_cast<std::size_t>(env->GetStringLength(text)));
  env->GetStringRegion(text, 0, static_cast<jsize>(chars.size()), chars.data());
  return {chars.begin(), chars.end()};
}

std::u16string takeHostLog() {
  JNIEnv* env = javaEnv();
  jclass owner = env->FindClass("org/gematelier/app/HostLog");
  jmethodID take = env->GetStaticMethodID(owner, "take", "()Ljava/lang/String;");
  auto text = static_cast<jstring>(env->CallStaticObjectMethod(owner, take));
  EXPECT_FALSE(env->ExceptionCheck());
  std::u16string chars = javaChars(env, text);
  env->DeleteLocalRef(text);
  env->DeleteLocalRef(owner);
  return chars;
}

}  // namespace gem::testing
