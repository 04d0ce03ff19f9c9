// SPDX-License-Identifier: MIT
#pragma once
#include <string>

namespace platform {

/// Whether `url` may be handed to the desktop's opener: http:// or https:// and no spaces or
/// control characters (an address never holds them; an opener might read them as more words).
bool isOpenableUrl(const std::string& url);

/// Whether `name` is an app package name a store page may be opened for: two or more parts
/// joined by '.', each a letter followed by letters, digits or '_' ("com.example.game").
bool isPackageName(const std::string& name);

/// Opens `url` with `opener` (a program found on PATH, "xdg-open" on the desktop), run detached
/// with the address as its one argument, never through a shell. True only when the address is
/// openable and the opener was really started: an exec that fails is reported back through a
/// pipe that a successful exec closes.
bool openUrlWith(const char* opener, const std::string& url);

}  // namespace platform
