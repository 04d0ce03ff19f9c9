// SPDX-License-Identifier: MIT
#include "platform/backend/web/BrowserStorage.h"

#include <emscripten.h>

namespace platform::web {

namespace {

// clang-format off
EM_JS(void, mountSaves, (const char* folder, void* ready), {
  const dir = UTF8ToString(folder);
  try { FS.mkdir(dir); } catch (e) {}  // already there
  FS.mount(IDBFS, {}, dir);
  FS.syncfs(true, (err) => {
    if (err) console.error("emberfrost: the saved games cannot be read (" + err + "): starting from the defaults");
    Module.savesFlushes = 0;
    dynCall("v", ready, []);
  });
});

EM_JS(void, flushSaves, (), {
  // One write at a time; a save while one is under way is written by the one queued after it.
  if (Module.savesWriting) { Module.savesAgain = true; return; }
  Module.savesWriting = true;
  const write = () => FS.syncfs(false, (err) => {
    if (err) console.error("emberfrost: the game could not be saved in the browser (" + err + "); the next save tries again");
    else Module.savesFlushes = (Module.savesFlushes || 0) + 1;
    if (Module.savesAgain) { Module.savesAgain = false; write(); return; }
    Module.savesWriting = false;
  });
  write();
});
// clang-format on

}  // namespace

void BrowserStorage::mount(const std::string& folder, void (*ready)()) { mountSaves(folder.c_str(), reinterpret_cast<void*>(ready)); }

void BrowserStorage::flush() { flushSaves(); }

}  // namespace platform::web
