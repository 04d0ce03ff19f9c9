// SPDX-License-Identifier: MIT
#include "publisher/android/AndroidHost.h"

#include <jni.h>

#include <atomic>
#include <cstddef>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

#include "platform/engine/Engine.h"
#include "publisher/HostContract.h"

namespace {

// The engine that receives host callbacks, and how many callback threads are posting to it right
// now (detach waits for them, so the engine may be destroyed once detach returns).
std::atomic<platform::Engine*> gEngine{nullptr};
std::atomic<int> gPosting{0};

// How many string arguments a contract method takes; nothing for a name outside the contract.
std::optional<std::size_t> argumentCount(std::string_view method) {
  for (std::string_view m : HostContract::kPlainMethods)
    if (m == method) return 0;
  for (const HostContract::ServiceRequest& r : HostContract::kServiceRequests)
    if (r.request == method) return 3;
  return std::nullopt;
}

// "(Ljava/lang/String;...)V" with one String per argument.
std::string signature(std::size_t strings) {
  std::string s = "(";
  for (std::size_t i = 0; i < strings; ++i) s += "Ljava/lang/String;";
  return s + ")V";
}

// A JNI local reference, deleted when it goes out of scope (also while unwinding).
class LocalRef {
 public:
  LocalRef(JNIEnv* env, jobject ref) : env_(env), ref_(ref) {}
  LocalRef(LocalRef&& other) noexcept : env_(other.env_), ref_(std::exchange(other.ref_, nullptr)) {}
  LocalRef(const LocalRef&) = delete;
  LocalRef& operator=(const LocalRef&) = delete;
  LocalRef& operator=(LocalRef&&) = delete;
  ~LocalRef() {
    if (ref_) env_->DeleteLocalRef(ref_);
  }
  jobject get() const { return ref_; }

 private:
  JNIEnv* env_;
  jobject ref_;
};

// UTF-8 to UTF-16 for NewString: NewStringUTF wants modified UTF-8, which differs for NUL and for
// characters outside the BMP (and CheckJNI aborts on those). Malformed bytes become U+FFFD.
std::vector<jchar> utf16(std::string_view s) {
  static constexpr char32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
  std::vector<jchar> out;
  out.reserve(s.size());
  for (std::size_t i = 0; i < s.size();) {
    const auto lead = static_cast<unsigned char>(s[i]);
    std::size_t len = lead < 0x80 ? 1 : (lead & 0xE0) == 0xC0 ? 2 : (lead & 0xF0) == 0xE0 ? 3 : (lead & 0xF8) == 0xF0 ? 4 : 0;
    char32_t cp = len == 1 ? lead : len == 2 ? lead & 0x1F : len == 3 ? lead & 0x0F : lead & 0x07;
    bool ok = len != 0 && i + len <= s.size();
    for (std::size_t k = 1; ok && k < len; ++k) {
      const auto next = static_cast<unsigned char>(s[i + k]);
      ok = (next & 0xC0) == 0x80;
      cp = (cp << 6) | (next & 0x3F);
    }
    if (!ok || cp < kSmallest[len] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
      out.push_back(0xFFFD);
      ++i;
      continue;
    }
    if (cp >= 0x10000) {
      cp -= 0x10000;
      out.push_back(static_cast<jchar>(0xD800 + (cp >> 10)));
      out.push_back(static_cast<jchar>(0xDC00 + (cp & 0x3FF)));
    } else {
      out.push_back(static_cast<jchar>(cp));
    }
    i += len;
  }
  return out;
}

// Modified UTF-8 (from GetStringUTFChars) to UTF-8: C0 80 is NUL, and a character outside the BMP
// arrives as two three-byte surrogates that become one four-byte sequence.
std::string utf8(std::string_view m) {
  std::string out;
  out.reserve(m.size());
  auto at = [&](std::size_t k) { return static_cast<unsigned char>(m[k]); };
  for (std::size_t i = 0; i < m.size();) {
    if (at(i) == 0xC0 && i + 1 < m.size() && at(i + 1) == 0x80) {
      out += '\0';
      i += 2;
    } else if (at(i) == 0xED && i + 5 < m.size() && (at(i + 1) & 0xF0) == 0xA0 && at(i + 3) == 0xED && (at(i + 4) & 0xF0) == 0xB0) {
      const char32_t high = ((at(i + 1) & 0x0F) << 6) | (at(i + 2) & 0x3F);
      const char32_t low = ((at(i + 4) & 0x0F) << 6) | (at(i + 5) & 0x3F);
      const char32_t cp = 0x10000 + (high << 10) + low;
      out += static_cast<char>(0xF0 | (cp >> 18));
      out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
      out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (cp & 0x3F));
      i += 6;
    } else {
      out += m[i];
      ++i;
    }
  }
  return out;
}

// A pending Java exception is described (to logcat) and cleared, so JNI can be used again.
bool failed(JNIEnv* env) {
  if (!env->ExceptionCheck()) return false;
  env->ExceptionDescribe();
  env->ExceptionClear();
  return true;
}

// Runs the activity method; returns what went wrong, or nothing. Every local reference made here is
// released when it returns, so the caller can throw afterwards.
std::optional<std::string> invoke(JNIEnv* env, jobject activityRef, const platform::HostCall& call) {
  LocalRef activity(env, activityRef);
  if (failed(env) || !activity.get()) return "no activity";
  LocalRef type(env, env->GetObjectClass(activity.get()));
  if (failed(env) || !type.get()) return "no activity class";
  const std::string sig = signature(call.args.size());
  jmethodID method = env->GetMethodID(static_cast<jclass>(type.get()), call.method.c_str(), sig.c_str());
  if (failed(env) || !method) return "the activity has no method void " + call.method + sig;

  std::vector<LocalRef> strings;
  std::vector<jvalue> args(call.args.size());
  strings.reserve(call.args.size());
  for (std::size_t i = 0; i < call.args.size(); ++i) {
    const std::vector<jchar> text = utf16(call.args[i]);
    strings.emplace_back(env, env->NewString(text.data(), static_cast<jsize>(text.size())));
    if (failed(env) || !strings.back().get()) return "could not make argument " + std::to_string(i + 1);
    args[i].l = strings.back().get();
  }
  env->CallVoidMethodA(activity.get(), method, args.data());
  if (failed(env)) return "it threw a Java exception";
  return std::nullopt;
}

// A Java string as UTF-8; nothing for a null reference or when the VM is out of memory (its error
// then stays pending and reaches the Java caller).
std::optional<std::string> fromJava(JNIEnv* env, jstring text) {
  if (!text) return std::nullopt;
  const char* chars = env->GetStringUTFChars(text, nullptr);
  if (!chars) return std::nullopt;
  struct Release {
    JNIEnv* env;
    jstring text;
    const char* chars;
    ~Release() { env->ReleaseStringUTFChars(text, chars); }
  } release{env, text, chars};
  return utf8(chars);
}

// Counts a callback thread as posting for as long as it lives.
struct Posting {
  Posting() { gPosting.fetch_add(1); }
  ~Posting() { gPosting.fetch_sub(1); }
  Posting(const Posting&) = delete;
  Posting& operator=(const Posting&) = delete;
};

}  // namespace

void AndroidHost::call(const platform::HostCall& call) {
  const std::optional<std::size_t> count = argumentCount(call.method);
  if (!count) throw std::invalid_argument("android host: not a host method: " + call.method);
  if (*count != call.args.size())
    throw std::invalid_argument("android host: " + call.method + " takes " + std::to_string(*count) + " arguments, not " +
                                std::to_string(call.args.size()));
  JNIEnv* env = java_.jniEnv();
  if (!env) throw std::runtime_error("android host: " + call.method + ": no JNI environment on this thread");
  if (std::optional<std::string> error = invoke(env, java_.activity(), call))
    throw std::runtime_error("android host: " + call.method + ": " + *error);
}

void AndroidHost::attach(platform::Engine& engine) { gEngine.store(&engine); }

void AndroidHost::detach() {
  gEngine.store(nullptr);
  // A callback that saw the engine before the store above is counted in gPosting by then.
  while (gPosting.load() != 0) std::this_thread::yield();
}

// Called by the app (org.emberfrost.game.HostBridge) from any thread; only posts the callback, which
// the engine delivers on its main thread between frames. Nothing may be thrown back into Java.
extern "C" JNIEXPORT void JNICALL Java_org_emberfrost_game_HostBridge_nativeHostCallback(JNIEnv* env, jclass, jstring object, jstring operation,
                                                                                         jstring argument) {
  try {
    if (!gEngine.load()) return;
    std::optional<std::string> o = fromJava(env, object);
    if (object && !o) return;
    std::optional<std::string> op = fromJava(env, operation);
    if (operation && !op) return;
    std::optional<std::string> arg = fromJava(env, argument);
    if (argument && !arg) return;
    platform::HostCallback callback{o.value_or(""), op.value_or(""), std::move(arg)};

    Posting posting;
    if (platform::Engine* engine = gEngine.load()) engine->postHostCallback(std::move(callback));
  } catch (...) {
    // Out of memory while copying: the callback is dropped.
  }
}
