// SPDX-License-Identifier: MIT
#pragma once
// Android builds only: includes the JNI header.
#include <jni.h>

namespace platform {

/// The Java side of the Android app the game runs in: the JNI environment and the activity. The
/// window backend that runs inside the app hands it over (platform::sdl::androidJava()), so the
/// game's Android code reaches Java without knowing which backend runs it.
class AndroidJava {
 public:
  virtual ~AndroidJava() = default;
  /// The JNI environment of the calling thread (attached to the VM on first use); nullptr when
  /// there is none.
  virtual JNIEnv* jniEnv() = 0;
  /// A new local reference to the app's activity, which the caller deletes; nullptr when there is
  /// none.
  virtual jobject activity() = 0;
};

}  // namespace platform
