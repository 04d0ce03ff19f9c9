// SPDX-License-Identifier: MIT
#include "app/Dump.h"

#include <cmath>

#include "platform/core/ClassState.h"
#include "platform/engine/Engine.h"

namespace {
// Four decimals keep the dump readable and stable; -0 prints as 0.
double tidy(float v) {
  // 1.23456 becomes 12345.6, then 12346, then 1.2346; -0.00001 rounds to -0, which equals 0 and so
  // leaves as plain 0.0 below.
  double r = std::round(static_cast<double>(v) * 10000.0) / 10000.0;
  return r == 0 ? 0.0 : r;
}
nlohmann::ordered_json vec(platform::Vec3 v) { return {tidy(v.x), tidy(v.y), tidy(v.z)}; }
}  // namespace

nlohmann::ordered_json makeDump(platform::Engine& engine) {
  nlohmann::ordered_json d;
  d["scene"] = {{"index", engine.scene().index()}, {"name", engine.scene().name()}};
  d["frame"] = engine.time().frameCount();
  d["timeScale"] = tidy(engine.time().timeScale());
  auto objects = nlohmann::ordered_json::array();
  for (auto& o : engine.scene().objects()) {
    nlohmann::ordered_json j;
    j["path"] = o->path();
    j["tag"] = o->tag();
    j["layer"] = o->layer();
    j["active"] = o->activeInHierarchy();
    j["position"] = vec(o->transform().position());
    j["scale"] = vec(o->transform().localScale());
    j["rotation"] = o->transform().rotation();
    objects.push_back(std::move(j));
  }
  d["objects"] = std::move(objects);
  d["state"] = platform::ClassState::dump();
  auto settings = nlohmann::ordered_json::object();
  for (auto& [k, v] : engine.settings().all()) settings[k] = v;
  d["settings"] = std::move(settings);
  d["log"] = engine.log().lines();
  auto host = nlohmann::ordered_json::array();
  for (const platform::HostCall& c : engine.hostCalls()) host.push_back({{"method", c.method}, {"args", c.args}});
  d["host"] = std::move(host);
  auto sounds = nlohmann::ordered_json::array();
  for (const platform::PlayedSound& p : engine.mixer().played()) sounds.push_back({{"name", p.name}, {"frame", p.frame}});
  d["sounds"] = std::move(sounds);
  d["audioPaused"] = engine.mixer().paused();
  auto scenes = nlohmann::ordered_json::array();
  for (const auto& v : engine.sceneHistory()) scenes.push_back({{"index", v.index}, {"name", v.name}, {"frame", v.frame}});
  d["scenes"] = std::move(scenes);
  d["scenesDropped"] = engine.sceneVisitsDropped();
  d["quit"] = engine.quitRequested();
  d["logDropped"] = engine.log().dropped();
  return d;
}
