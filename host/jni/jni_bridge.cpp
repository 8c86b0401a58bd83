// Sections: thread environment and local frame guards; argument and result
// conversion; the call itself.
#include "host/jni/jni_bridge.hpp"

#include <sstream>
#include <string>
#include <vector>

#include "host/debug_log.hpp"
#include "host/jni/utf16.hpp"

namespace host::jni {
namespace {

// ---- Thread environment and local frame guards -------------------------

// The calling thread's JNIEnv; a thread the JVM does not know is attached
// until the guard ends.
class ThreadEnv {
 public:
  // GetEnv tells three cases apart. A thread the JVM knows uses its existing environment, a
  // detached one is attached here, and any other state or a failed attach leaves env() null, which
  // the caller must check.
  explicit ThreadEnv(JavaVM* vm) : vm_(vm) {
    void* env = nullptr;
    const jint state = vm->GetEnv(&env, JNI_VERSION_1_6);
    if (state == JNI_EDETACHED) {
      attached_ = vm->AttachCurrentThread(&env, nullptr) == JNI_OK;
      if (!attached_) env = nullptr;
    } else if (state != JNI_OK) {
      env = nullptr;
    }
    env_ = static_cast<JNIEnv*>(env);
  }
  ~ThreadEnv() {
    // Only the guard that attached the thread detaches it. A thread that was already attached, by
    // Java or by an outer guard, must stay so for its other users.
    if (attached_) vm_->DetachCurrentThread();
  }
  // A copy would detach the thread a second time.
  ThreadEnv(const ThreadEnv&) = delete;
  ThreadEnv& operator=(const ThreadEnv&) = delete;

  JNIEnv* env() const { return env_; }

 private:
  JavaVM* vm_;
  JNIEnv* env_ = nullptr;
  bool attached_ = false;
};

// Every local reference made while the frame is open dies with it.
class LocalFrame {
 public:
  LocalFrame(JNIEnv* env, jint capacity) : env_(env), pushed_(env->PushLocalFrame(capacity) == JNI_OK) {
    // A failed push leaves an OutOfMemoryError pending, which has to go before further JNI calls.
    // The destructor then pops nothing, as popping would close a frame that belongs to someone
    // else.
    if (!pushed_) env->ExceptionClear();
  }
  ~LocalFrame() {
    if (pushed_) env_->PopLocalFrame(nullptr);
  }
  LocalFrame(const LocalFrame&) = delete;
  LocalFrame& operator=(const LocalFrame&) = delete;

  bool pushed() const { return pushed_; }

 private:
  JNIEnv* env_;
  bool pushed_;
};

// Clears a pending exception; true when there was one.
bool clearException(JNIEnv* env) {
  if (!env->ExceptionCheck()) return false;
  env->ExceptionClear();
  return true;
}

void logFailure(const StaticMethod& method, std::string_view what) {
  std::ostringstream line;
  line << "host call " << method << ": " << what;
  debugLog(line.str());
}

// ---- Argument and result conversion ------------------------------------

jstring newJavaString(JNIEnv* env, std::string_view utf8) {
  // The text goes through UTF-16 because JNI's own UTF-8 functions expect a modified form, which
  // encodes null and characters above U+FFFF differently.
  const std::u16string utf16 = utf8ToUtf16(utf8);
  const std::vector<jchar> chars(utf16.begin(), utf16.end());
  return env->NewString(chars.data(), static_cast<jsize>(chars.size()));
}

std::string utf8Of(JNIEnv* env, jstring text) {
  // A null string from the host becomes an empty text, so the caller gets an answer and not a
  // missing value.
  if (text == nullptr) return {};
  // The length counts UTF-16 units, not characters. GetStringRegion copies into this buffer, so
  // there is nothing to release afterwards.
  std::vector<jchar> chars(static_cast<std::size_t>(env->GetStringLength(text)));
  env->GetStringRegion(text, 0, static_cast<jsize>(chars.size()), chars.data());
  return utf16ToUtf8(std::u16string(chars.begin(), chars.end()));
}

// False when a text could not be made (out of memory); the exception is cleared.
bool toJavaValues(JNIEnv* env, std::span<const Argument> args, std::vector<jvalue>& values) {
  for (const Argument& arg : args) {
    // The reference holds only for this round, since the next emplace_back may move the elements.
    jvalue& value = values.emplace_back();
    if (const auto* number = std::get_if<std::int32_t>(&arg)) {
      value.i = *number;
    } else {
      value.l = newJavaString(env, std::get<std::string_view>(arg));
      if (value.l == nullptr) return !clearException(env);
    }
  }
  return true;
}

// The return kind must agree with the method's signature, which Bridge::call has checked. It also
// decides which member of the union is filled; for Void the result stays zeroed.
jvalue callStatic(JNIEnv* env, jclass owner, jmethodID id, const jvalue* values, ReturnKind returns) {
  jvalue result{};
  switch (returns) {
    case ReturnKind::Void: env->CallStaticVoidMethodA(owner, id, values); break;
    case ReturnKind::Boolean: result.z = env->CallStaticBooleanMethodA(owner, id, values); break;
    case ReturnKind::Text: result.l = env->CallStaticObjectMethodA(owner, id, values); break;
  }
  return result;
}

// Reads the same union member that callStatic filled for this kind. A text result is a local
// reference, so it must be converted while the local frame is still open.
Answer answerOf(JNIEnv* env, jvalue result, ReturnKind returns) {
  switch (returns) {
    case ReturnKind::Void: return std::monostate{};
    case ReturnKind::Boolean: return result.z == JNI_TRUE;
    case ReturnKind::Text: return utf8Of(env, static_cast<jstring>(result.l));
  }
  return std::monostate{};
}

}  // namespace

// ---- The call itself -----------------------------------------------------

std::optional<Answer> JniBridge::invoke(const StaticMethod& method, std::span<const Argument> args,
                                        ReturnKind returns) {
  // Declared before the frame so that it is destroyed after it: the frame is popped while the
  // thread is still attached.
  const ThreadEnv thread(vm_);
  JNIEnv* env = thread.env();
  if (env == nullptr) {
    logFailure(method, "this thread cannot reach the Java VM");
    return std::nullopt;
  }
  // The class, the text arguments and the result.
  const LocalFrame frame(env, static_cast<jint>(args.size() + 2));
  if (!frame.pushed()) return std::nullopt;

  // The method's parts are string views, while JNI takes null-terminated strings.
  const std::string classPath(method.classPath);
  const std::string name(method.name);
  const std::string signature(method.signature);
  jclass owner = env->FindClass(classPath.c_str());
  if (owner == nullptr) {
    // A failed lookup leaves a Java exception pending, and it must be cleared before the thread
    // makes other JNI calls. Nothing is logged, as a host may lack a class or method.
    clearException(env);
    return std::nullopt;
  }
  jmethodID id = env->GetStaticMethodID(owner, name.c_str(), signature.c_str());
  if (id == nullptr) {
    clearException(env);
    return std::nullopt;
  }

  std::vector<jvalue> values;
  if (!toJavaValues(env, args, values)) return std::nullopt;
  const jvalue result = callStatic(env, owner, id, values.data(), returns);
  // The check comes before the result is read, because after a throw the returned value means
  // nothing.
  if (clearException(env)) {
    logFailure(method, "the host method threw; its call is ignored");
    return std::nullopt;
  }
  return answerOf(env, result, returns);
}

}  // namespace host::jni
