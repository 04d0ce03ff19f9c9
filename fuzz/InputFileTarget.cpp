// SPDX-License-Identifier: MIT
#include <stdexcept>

#include "FuzzSupport.h"
#include "FuzzTargets.h"
#include "app/InputScript.h"

namespace fuzz {

int inputFile(const std::uint8_t* data, std::size_t size) {
  InputScript script;
  try {
    script = InputScript::fromText(std::string(reinterpret_cast<const char*>(data), size), "input.txt");
  } catch (const std::runtime_error&) {
    return 0;  // a malformed file is refused before the run
  }
  auto engine = makeEngine();
  if (engine->loadSceneNow("fixture-door")) fail("the fixture level does not load");
  // Events past the frames played are read and dropped like a run that ends early.
  constexpr long kFrames = 90;
  for (long f = 1; f <= kFrames; ++f) {
    script.post(*engine, f);
    frames(*engine, 1);
  }
  script.pointers(kFrames * 1000);
  return 0;
}

}  // namespace fuzz
