// SPDX-License-Identifier: MIT
#include "publisher/hosts/DesktopHost.h"

#include <nlohmann/json.hpp>

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/data/Assets.h"
#include "platform/engine/Engine.h"
#include "publisher/HostContract.h"
#include "publisher/hosts/DesktopHostNote.h"
#include "publisher/hosts/DesktopHostOverlay.h"

namespace {

constexpr const char* kOverlayPrefab = "prefabs/desktop-host-overlay.json";
constexpr const char* kNotePrefab = "prefabs/desktop-free-note.json";

std::string describeCall(const platform::HostCall& c) {
  std::string out = c.method + "(";
  for (std::size_t i = 0; i < c.args.size(); ++i) out += (i ? ", \"" : "\"") + c.args[i] + "\"";
  return out + ")";
}

// ShowVideo is left out on purpose: it takes its own branch in call, because its panel can earn a
// reward.
bool isAdvert(const std::string& m) {
  using namespace HostContract;
  return m == ShowPause || m == ShowStartGame || m == ShowDie || m == ShowYS || m == ShowCtrl;
}

}  // namespace

// Settings are collected in a second copy, read, while config keeps the defaults, so an error
// halfway through the file returns plain defaults and not a mixture. error is written just on
// failure, where it must not be null; on success it keeps its old value.
DesktopHostConfig DesktopHostConfig::load(const std::filesystem::path& file, std::optional<std::string>* error) {
  DesktopHostConfig config;
  // Names the culprit in the error line; "(file)" stands until the loop reaches a key, which
  // covers unreadable JSON and a top level that is not an object.
  std::string place = "(file)";
  try {
    platform::Assets assets;
    const nlohmann::json j = assets.readJson(file.string());
    if (!j.is_object()) throw std::runtime_error("expected an object of settings");
    DesktopHostConfig read = config;
    for (const auto& item : j.items()) {
      // Named copies, not a structured binding: clang does not let lambdas capture bindings.
      const std::string& key = item.key();
      const nlohmann::json& value = item.value();
      place = key;
      auto text = [&]() -> std::string {
        if (!value.is_string()) throw std::runtime_error("expected a string");
        return value.get<std::string>();
      };
      auto seconds = [&]() -> float {
        // Both ends are accepted: with 0 the panel finishes on its first frame.
        if (!value.is_number() || value.get<double>() < 0 || value.get<double>() > 600) throw std::runtime_error("expected seconds from 0 to 600");
        return value.get<float>();
      };
      if (key == "policy") read.policy = text();
      else if (key == "moreGame") read.moreGame = text();
      else if (key == "email") read.email = text();
      else if (key == "policyUrl") read.policyUrl = text();
      else if (key == "moreGameUrl") read.moreGameUrl = text();
      else if (key == "videoSeconds") read.videoSeconds = seconds();
      else if (key == "advertSeconds") read.advertSeconds = seconds();
      else if (key == "adverts") {
        const std::string mode = text();
        if (mode != "overlay" && mode != "none") throw std::runtime_error("expected \"overlay\" or \"none\"");
        read.advertOverlay = mode == "overlay";
      } else if (key != "comment") {
        // A misspelt key rejects the whole file, so it is reported and not silently ignored;
        // "comment" passes with a value of whatever type.
        throw std::runtime_error("unknown setting");
      }
    }
    return read;
  } catch (const std::exception& e) {
    // readJson's own messages already name the file and the line.
    const std::string what = e.what();
    *error = what.rfind(file.string(), 0) == 0 ? what + "; using the defaults" : file.string() + ": " + place + ": " + what + "; using the defaults";
    return config;
  }
}

void DesktopHost::call(const platform::HostCall& c) {
  using namespace HostContract;
  engine_.log().write("desktop host: " + describeCall(c));
  const std::string& m = c.method;
  if (m == ShowVideo) return config_.phonePanels ? showOverlay(true, m) : grantAtOnce();
  if (isAdvert(m)) {
    if (config_.phonePanels && config_.advertOverlay) showOverlay(false, m);
    return;
  }
  if (m == Exit) {
    if (auto* services = engine_.services()) services->quit();
    return;
  }
  if (m == Policy) return openPage(config_.policyUrl);
  if (m == MoreGame) return openPage(config_.moreGameUrl);
  for (const ServiceRequest& r : kServiceRequests) {
    if (m != r.request) continue;
    if (c.args.size() != 3) {
      engine_.log().write("desktop host: " + m + " needs receiver, operation and test value; not answered");
      return;
    }
    const std::string& value = m == SetPolicy ? config_.policy : m == SetMoreGame ? config_.moreGame : config_.email;
    engine_.postHostCallback({c.args[0], c.args[1], value});
    return;
  }
}

void DesktopHost::showOverlay(bool video, const std::string& method) {
  platform::Scene& scene = engine_.scene();
  for (platform::GameObject* root : scene.roots()) {
    // A closed panel that lingers as a guard no longer counts as showing, so a new panel may open
    // over it.
    if (auto* open = root->getComponent<DesktopHostOverlay>(); open && open->showing() && !root->destroyRequested()) {
      engine_.log().write("desktop host: " + method + " while a panel is showing: ignored");
      return;
    }
  }
  platform::GameObject* panel = scene.instantiate(*engine_.assets().prefab(kOverlayPrefab), {});
  panel->setSurvivesSceneLoad(true);  // a level button's advert stays while the level loads
  auto* overlay = panel->getComponent<DesktopHostOverlay>();
  // These must be set before the overlay's onStart, which copies seconds into the countdown.
  overlay->video = video;
  overlay->seconds = video ? config_.videoSeconds : config_.advertSeconds;
  if (auto* title = panel->transform().find("Panel/Title"))
    if (auto* t = title->getComponent<platform::Text>()) t->text = engine_.word(video ? "video.title" : "advert.title");
  // An advert is a plain placeholder picture: on the phone the host shows the real one.
  if (auto* note = panel->transform().find("Panel/Message"))
    if (auto* t = note->getComponent<platform::Text>()) t->text = video ? engine_.word("video.hint") : "";
  if (auto* placeholder = panel->transform().find("Panel/Placeholder")) placeholder->setActive(!video);
  if (auto* countdown = panel->transform().find("Panel/Countdown")) countdown->setActive(video);
}

void DesktopHost::grantAtOnce() {
  engine_.log().write("desktop host: rewarded offer granted at once (free on desktop)");
  engine_.postHostCallback({std::string(HostContract::RewardObject), std::string(HostContract::RewardCallBack), std::nullopt});
  platform::Scene& scene = engine_.scene();
  for (platform::GameObject* root : scene.roots())
    if (auto* note = root->getComponent<DesktopHostNote>(); note && !root->destroyRequested()) return note->restart();
  platform::GameObject* note = scene.instantiate(*engine_.assets().prefab(kNotePrefab), {});
  note->setSurvivesSceneLoad(true);  // the reward's action may load a scene
}

void DesktopHost::openPage(const std::string& url) {
  if (url.rfind("https://", 0) != 0 && url.rfind("http://", 0) != 0) {
    engine_.log().write("desktop host: not an http(s) address, not opened: " + url);
    return;
  }
  platform::Services* services = engine_.services();
  if (!services) {
    engine_.log().write("desktop host: no browser here; would open " + url);
    return;
  }
  if (!services->openUrl(url)) engine_.log().write("desktop host: could not open " + url);
}
