// SPDX-License-Identifier: MIT
#include <sstream>

#include "FuzzSupport.h"
#include "FuzzTargets.h"
#include "app/InputScript.h"

namespace fuzz {

namespace {
// The fire character walks into the water and the player asks for the revival video: a reward
// action is then pending, waiting for the host.
constexpr const char* kDeathAndVideoOffer = R"(2 key down 9
6 key up 9
10 key down 275
125 key up 275
130 click Level/CanvasController/popUpHoiSinh/ImageKhung/BtnWatch
)";
constexpr std::string_view kDieFirst = "DIE\n";
}  // namespace

int hostCallbacks(const std::uint8_t* data, std::size_t size) {
  std::string_view input(reinterpret_cast<const char*>(data), size);
  auto engine = makeEngine();
  if (engine->loadSceneNow("fixture-revival")) fail("the fixture level does not load");
  if (input.substr(0, kDieFirst.size()) == kDieFirst) {
    input.remove_prefix(kDieFirst.size());
    InputScript script = InputScript::fromText(kDeathAndVideoOffer, "death");
    for (long f = 1; f <= 132; ++f) {
      script.post(*engine, f);
      frames(*engine, 1);
    }
  } else {
    frames(*engine, 2);
  }
  std::istringstream lines{std::string(input)};
  int delivered = 0;
  for (std::string line; std::getline(lines, line) && delivered < 64; ++delivered) {
    // OBJECT \t OPERATION [\t ARGUMENT]; any bytes, as a hostile host could send them.
    const auto tab = line.find('\t');
    platform::HostCallback call;
    call.object = line.substr(0, tab);
    if (tab != std::string::npos) {
      const auto rest = line.substr(tab + 1);
      const auto tab2 = rest.find('\t');
      call.operation = rest.substr(0, tab2);
      if (tab2 != std::string::npos) call.argument = rest.substr(tab2 + 1);
    }
    engine->postHostCallback(std::move(call));
    frames(*engine, 1 + (delivered % 3));
  }
  frames(*engine, 2);
  return 0;
}

}  // namespace fuzz
