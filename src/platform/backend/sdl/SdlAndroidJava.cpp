// SPDX-License-Identifier: MIT
#include "platform/backend/sdl/SdlAndroidJava.h"

#include <SDL_system.h>

namespace platform::sdl {

namespace {

class SdlAndroidJava : public AndroidJava {
 public:
  JNIEnv* jniEnv() override { return static_cast<JNIEnv*>(SDL_AndroidGetJNIEnv()); }
  // SDL returns a local reference, which the caller should delete.
  jobject activity() override { return static_cast<jobject>(SDL_AndroidGetActivity()); }
};

}  // namespace

AndroidJava& androidJava() {
  static SdlAndroidJava java;
  return java;
}

}  // namespace platform::sdl
