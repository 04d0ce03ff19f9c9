#include "FuzzSupport.h"
#include "FuzzTargets.h"
#include "platform/data/SettingsStore.h"

namespace fuzz {

int settingsFile(const std::uint8_t* data, std::size_t size) {
  namespace fs = std::filesystem;
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const fs::path dir = workDir() / "settings";
  fs::remove_all(dir);
  fs::create_directories(dir);
  const fs::path file = dir / "settings.json";
  writeFile(file, bytes);

  platform::SettingsStore store(file);
  const auto message = store.load();
  if (!message) {
    // What loads saves and reloads to the same values.
    const auto values = store.all();
    if (!store.save()) fail("a loaded file could not be saved again");
    platform::SettingsStore again(file);
    if (auto m = again.load()) fail("what was saved does not reload: " + *m);
    if (again.all() != values) fail("the values changed in a round trip");
    return 0;
  }
  // A bad file is kept aside byte for byte and the store starts empty.
  if (message->find('\n') != std::string::npos) fail("the message is more than one line");
  if (!store.all().empty()) fail("a bad file left values in the store");
  if (fs::exists(file)) fail("a bad file was left in place: " + *message);
  fs::path aside = file;
  aside += ".corrupt-1";
  if (readFile(aside) != bytes) fail("the bad file was not kept aside byte for byte");
  return 0;
}

}  // namespace fuzz
