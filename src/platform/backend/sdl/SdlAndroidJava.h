// SPDX-License-Identifier: MIT
#pragma once
// Android builds only.
#include "platform/host/AndroidJava.h"

namespace platform::sdl {

/// The Java side of the Android app as SDL's Android glue holds it: the JNI environment of the
/// calling thread and the activity SDL runs in.
AndroidJava& androidJava();

}  // namespace platform::sdl
