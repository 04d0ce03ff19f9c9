// SPDX-License-Identifier: MIT
#include <cstdint>
#include <nlohmann/json.hpp>

#include "FuzzSupport.h"
#include "FuzzTargets.h"
#include "platform/base/DataError.h"
#include "platform/base/JsonRead.h"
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
  // A bad file is kept aside byte for byte; the store keeps only the keys that held 32-bit
  // integers (none when the file is no JSON object), each with the value the file gave it.
  if (message->find('\n') != std::string::npos) fail("the message is more than one line");
  nlohmann::json parsed;
  try {
    parsed = platform::parseJson(std::string(bytes), file.string());
  } catch (const platform::DataError&) {
  }
  for (const auto& [key, value] : store.all()) {
    if (!parsed.is_object() || !parsed.contains(key)) fail("a bad file left a key it does not hold: " + key);
    const nlohmann::json& v = parsed[key];
    if (!v.is_number_integer() || v.get<std::int64_t>() != value) fail("a key of a bad file holds a value the file did not give it: " + key);
  }
  if (fs::exists(file)) fail("a bad file was left in place: " + *message);
  fs::path aside = file;
  aside += ".corrupt-1";
  if (readFile(aside) != bytes) fail("the bad file was not kept aside byte for byte");
  return 0;
}

}  // namespace fuzz
