// SPDX-License-Identifier: MIT
#include "publisher/HostCallbackGate.h"

#include "platform/base/Utf8.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/engine/Engine.h"
#include "publisher/ADManager.h"
#include "publisher/EmailManager.h"
#include "publisher/HostContract.h"
#include "publisher/MoreGameManager.h"
#include "publisher/PolicyManager.h"

namespace {

// What the host sent, fit for one log line: control characters shown as '?', long texts cut on a
// character boundary (the log makes any other stray byte valid UTF-8).
std::string printable(const std::string& text) {
  constexpr std::size_t kMax = 80;
  std::string out;
  for (char c : platform::cutUtf8(text, kMax)) out += (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) ? '?' : c;
  if (text.size() > kMax) out += "...";
  return out;
}

void ignored(platform::Engine& engine, const std::string& object, const std::string& operation, const char* why) {
  engine.log().write("host callback ignored: " + printable(object) + "." + printable(operation) + ": " + why);
}

// The answer goes to the first active object of the name, as the host's messages are addressed,
// and only to the behaviour of the entry that takes that answer.
template <class Entry>
bool answer(platform::Engine& engine, const std::string& object, const std::string& operation, const std::string& value,
            void (Entry::*fn)(const std::string&)) {
  platform::GameObject* o = engine.scene().find(object);
  Entry* entry = o ? o->getComponent<Entry>() : nullptr;
  if (!entry || !entry->enabled()) {
    ignored(engine, object, operation, "no such entry in the scene");
    return false;
  }
  engine.guard(o, operation.c_str(), [&] { (entry->*fn)(value); });
  return true;
}

}  // namespace

void HostCallbackGate::install(platform::Engine& engine) {
  engine.setHostCallbackReceiver([&engine](const std::string& object, const std::string& operation, const std::optional<std::string>& argument) {
    deliver(engine, object, operation, argument.value_or(""));
  });
}

bool HostCallbackGate::deliver(platform::Engine& engine, const std::string& object, const std::string& operation, const std::string& argument) {
  if (operation == HostContract::RewardCallBack) {
    if (object != HostContract::RewardObject) {
      ignored(engine, object, operation, "the reward is reported on ShowADManager only");
      return false;
    }
    platform::GameObject* o = engine.scene().find(object);
    ADManager* bridge = o ? o->getComponent<ADManager>() : nullptr;
    if (!bridge) {
      ignored(engine, object, operation, "no bridge in the scene");
      return false;
    }
    engine.guard(o, operation.c_str(), [&] { bridge->RewardCallBack(); });
    return true;
  }
  bool known = false;
  for (const HostContract::ServiceRequest& r : HostContract::kServiceRequests) known = known || operation == r.answer;
  if (!known) {
    ignored(engine, object, operation, "not a callback of the host contract");
    return false;
  }
  if (operation == HostContract::setPolicy) return answer(engine, object, operation, argument, &PolicyManager::setPolicy);
  if (operation == HostContract::setMoreGame) return answer(engine, object, operation, argument, &MoreGameManager::setMoreGame);
  return answer(engine, object, operation, argument, &EmailManager::setEmail);
}
