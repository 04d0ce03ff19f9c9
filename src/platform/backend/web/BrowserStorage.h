// SPDX-License-Identifier: MIT
#pragma once
#include <string>

namespace platform::web {

/// The page's saves: a folder of the in-memory file system kept in the browser's IndexedDB. It is
/// read back once before the game starts and written through after each save (not on a timer), so
/// a tab closed right after a win keeps it.
class BrowserStorage {
 public:
  /// Mounts `folder` on IndexedDB and reads it back, then calls `ready` (from the browser's event
  /// loop, after this returns). A store that cannot be read leaves the folder empty: the game then
  /// starts from its defaults, and the failure is printed.
  static void mount(const std::string& folder, void (*ready)());
  /// Writes the folder to IndexedDB now; a failure is printed, and the next flush writes it all
  /// again.
  static void flush();
};

}  // namespace platform::web
