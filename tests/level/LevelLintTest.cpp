// SPDX-License-Identifier: MIT
// Lint of the game's numbered levels (scenes 2 to 41 of the scene list): each map loads with the
// game's own loader (every object type a known behaviour, its properties known fields of the right
// type, every reference resolved: the loader's errors name the file and the Tiled object id), has
// both characters, one door and a diamond, a world, camera bounds whose views hold both characters' starts
// clear of the on-screen buttons, pools and diamonds where the view shows them clear of the buttons
// and the counters, buttons the colour of the gates they move, and no two levels are the same map.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "support/TempDir.h"
#include "support/TestEngine.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

constexpr float kTile = 32;
// The camera shows 21.33 x 12 units about its centre; the buttons cover the bottom 3.5 of the view.
constexpr float kHalfViewWidth = 10.67f, kHalfViewHeight = 6, kButtons = 3.5f, kCounters = 1.8f;
// Map object types a player must see where they are (a beam's housing may hide under the counters:
// the beam it casts crosses the view below); a tutorial sign is there to be read.
const char* const kMustSee[] = {"KimCuong", "Sign"};

// The pool tiles of the shared tileset (water, fire, goo) as the levels' maps number them.
constexpr int kFirstPoolGid = 4, kLastPoolGid = 6;

struct Start {
  float x, y;
};

float number(const json& object, const std::string& property, float fallback) {
  for (const auto& p : object.value("properties", json::array()))
    if (p["name"] == property) return p["value"].get<float>();
  return fallback;
}

// The UI's words, which a sign names by key.
const json& strings() {
  static const json table = [] {
    std::ifstream in(std::string(EF_SOURCE_ASSETS) + "/strings.json");
    return json::parse(in);
  }();
  return table;
}

// The colour ("rrggbb") of the first sprite in a map type's prefab that draws `picture`: a
// button's cap, a gate's bar.
std::string prefabColour(const std::string& type, const std::string& picture) {
  std::ifstream in(std::string(EF_SOURCE_ASSETS) + "/prefabs/map/" + type + ".json");
  std::string found;
  const auto visit = [&](const auto& self, const json& j) -> void {
    if (!found.empty()) return;
    if (j.is_object() && j.value("picture", "") == picture && j.contains("color")) found = j["color"].get<std::string>().substr(1, 6);
    if (j.is_structured())
      for (const auto& child : j) self(self, child);
  };
  visit(visit, json::parse(in));
  return found;
}

// A map colour "#aarrggbb" as "rrggbb".
std::string mapColour(const std::string& c) { return c.size() == 9 ? c.substr(3) : c; }

// The buttons, by map type: each one's cap shows the colour of the gate it moves, so a player
// tells which button works which gate.
const char* const kButtonTypes[] = {"PressButton", "PressButton3", "TimedButton"};

std::vector<std::string> buttonColourProblems(const json& objects, const std::string& at) {
  std::map<int, const json*> byId;
  for (const auto& o : objects) byId[o["id"].get<int>()] = &o;
  const auto property = [](const json& o, const std::string& name) -> const json* {
    if (!o.contains("properties")) return nullptr;
    for (const auto& p : o["properties"])
      if (p["name"] == name) return &p["value"];
    return nullptr;
  };
  std::vector<std::string> problems;
  for (const auto& o : objects) {
    const std::string type = o.value("type", o.value("class", ""));
    if (std::find(std::begin(kButtonTypes), std::end(kButtonTypes), type) == std::end(kButtonTypes)) continue;
    const json* rope = property(o, "Rope");
    if (!rope || !rope->is_number_integer() || !byId.count(rope->get<int>())) continue;
    const json& gate = *byId[rope->get<int>()];
    if (gate.value("type", gate.value("class", "")) != "Gate") continue;
    const json* colour = property(gate, "Sprite.color");
    const std::string gateColour = colour ? mapColour(colour->get<std::string>()) : prefabColour("Gate", "gate");
    const std::string cap = prefabColour(type, "buttonCap");
    if (gateColour != cap)
      problems.push_back(at + "object " + std::to_string(o["id"].get<int>()) + ": " + type + " \"" + o.value("name", "") + "\" (cap #" + cap +
                         ") moves the gate \"" + gate.value("name", "") + "\" of another colour (#" + gateColour + ")");
  }
  return problems;
}

// Problems of one map, each "FILE: object ID: problem" or "FILE: map: problem".
std::vector<std::string> lint(const fs::path& file) {
  std::vector<std::string> problems;
  std::ifstream in(file);
  const json map = json::parse(in);
  const float height = map["height"].get<float>();
  const std::string at = file.string() + ": ";
  std::map<std::string, int> placed;
  std::map<std::string, Start> starts;
  int diamonds = 0;
  const json* camera = nullptr;
  struct Seen {
    std::string where;
    float y;
  };
  std::vector<Seen> mustSee;
  for (const auto& layer : map["layers"]) {
    if (layer["type"] == "tilelayer") {
      const int width = layer["width"];
      const std::vector<int> data = layer["data"];
      for (size_t i = 0; i < data.size(); ++i)
        if (data[i] >= kFirstPoolGid && data[i] <= kLastPoolGid)
          mustSee.push_back(
              {"layer \"" + layer.value("name", "") + "\": pool cell (" + std::to_string(i % width) + ", " + std::to_string(i / width) + ")",
               height - static_cast<float>(i / width) - 0.5f});
    }
    if (layer["type"] != "objectgroup") continue;
    for (std::string& p : buttonColourProblems(layer["objects"], at)) problems.push_back(std::move(p));
    for (const auto& o : layer["objects"]) {
      const std::string type = o.value("type", o.value("class", ""));
      const std::string name = o.value("name", "");
      if (type == "KimCuong") ++diamonds;
      if (type == "Sign") {
        std::string key;
        for (const auto& p : o.value("properties", json::array()))
          if (p["name"] == "key") key = p["value"].get<std::string>();
        const json words = strings().value(key, json());
        if (!words.is_array() || words.size() != 2 || words[0] == "" || words[1] == "")
          problems.push_back(at + "object " + std::to_string(o["id"].get<int>()) + ": sign \"" + name + "\": its key \"" + key +
                             "\" has no Chinese and English words in strings.json");
      }
      if (std::find(std::begin(kMustSee), std::end(kMustSee), type) != std::end(kMustSee))
        mustSee.push_back({"object " + std::to_string(o["id"].get<int>()) + ": " + type + " \"" + name + "\"",
                           height - (o["y"].get<float>() + o.value("height", 0.0f) / 2) / kTile});
      if (type != "Place") continue;
      if (++placed[name] > 1) problems.push_back(at + "object " + std::to_string(o["id"].get<int>()) + ": \"" + name + "\" is placed again");
      starts[name] = {o["x"].get<float>() / kTile, height - o["y"].get<float>() / kTile};
      if (name == "Main Camera") camera = &o;
    }
  }
  for (const char* needed : {"Fire", "Ice", "Door", "Main Camera"})
    if (!placed.count(needed)) problems.push_back(at + "map: no Place object \"" + needed + "\"");
  if (diamonds == 0) problems.push_back(at + "map: no diamond (KimCuong)");
  // Which world it is drawn in is the designer's choice, but it is made: the loader checks the name.
  bool world = false;
  for (const auto& p : map.value("properties", json::array())) world = world || p.value("name", "") == "world";
  if (!world) problems.push_back(at + "map: no world (the map property \"world\")");
  if (camera) {
    const float lowX = number(*camera, "lowX", 0), highX = number(*camera, "highX", 0);
    const float lowY = number(*camera, "lowY", 0), highY = number(*camera, "highY", 0);
    for (const char* who : {"Fire", "Ice"}) {
      if (!starts.count(who)) continue;
      const Start s = starts[who];
      // The view that follows the character, clamped to the bounds, must hold it above the buttons.
      const float cx = std::clamp(s.x, lowX, highX), cy = std::clamp(s.y, lowY, highY);
      if (std::abs(s.x - cx) > kHalfViewWidth - 1 || s.y < cy - kHalfViewHeight + kButtons || s.y > cy + kHalfViewHeight - 1)
        problems.push_back(at + "object " + std::to_string((*camera)["id"].get<int>()) + ": the camera bounds do not show " + who +
                           "'s start clear of the buttons");
    }
    // The lowest view's buttons and the highest view's counters hide what lies under them.
    for (const Seen& thing : mustSee) {
      if (thing.y < lowY - kHalfViewHeight + kButtons) problems.push_back(at + thing.where + ": under the on-screen buttons");
      if (thing.y > highY + kHalfViewHeight - kCounters) problems.push_back(at + thing.where + ": under the counters");
    }
    if (highX - lowX > map["width"].get<float>() || lowX < kHalfViewWidth - 0.01f || highX > map["width"].get<float>() - kHalfViewWidth + 0.01f)
      problems.push_back(at + "object " + std::to_string((*camera)["id"].get<int>()) + ": the camera bounds look past the map's sides");
  }
  return problems;
}

TEST(LevelLint, EveryNumberedLevelHasBothCharactersADoorADiamondAndAFramingCamera) {
  const fs::path assets = EF_SOURCE_ASSETS;
  std::ifstream listFile(assets / "scenes.json");
  const json list = json::parse(listFile);
  std::map<std::string, std::string> seen;  // map content -> level
  int levels = 0;
  for (const auto& entry : list) {
    const int index = entry["index"];
    const std::string file = entry["file"];
    if (index < 2 || index > 41 || fs::path(file).extension() != ".tmj") continue;
    ++levels;
    for (const std::string& p : lint(assets / file)) ADD_FAILURE() << p;
    const auto engine = test::makeEngine();
    if (const auto error = engine->loadSceneNow(index)) ADD_FAILURE() << *error;
    std::ifstream in(assets / file);
    json map = json::parse(in);
    json content = {map["layers"], map["width"], map["height"]};
    auto [it, fresh] = seen.emplace(content.dump(), file);
    EXPECT_TRUE(fresh) << file << ": the same map as " << it->second;
  }
  EXPECT_GT(levels, 0);
}

// The lint itself: a map missing its door and diamond, with the ice character placed twice, a
// camera that never looks at the fire character's start, a pool under the buttons and a diamond
// under the counters, is told apart from a sound one.
TEST(LevelLint, NamesTheFileAndTheObjectOfEachProblem) {
  test::TempDir dir{"lint"};
  auto place = [](int id, const char* name, float x, float y, json props = json::array()) {
    return json{{"id", id}, {"name", name}, {"type", "Place"}, {"x", x * kTile}, {"y", (12 - y) * kTile}, {"properties", props}};
  };
  auto prop = [](const char* n, float v) { return json{{"name", n}, {"type", "float"}, {"value", v}}; };
  const json cam = json::array({prop("lowX", 10.67f), prop("highX", 10.67f), prop("lowY", 6), prop("highY", 6)});
  json objects = json::array({place(1, "Fire", 35, 5.5f), place(2, "Ice", 3, 5.5f), place(3, "Ice", 4, 5.5f), place(4, "Main Camera", 10, 6, cam)});
  std::vector<int> cells(40 * 12, 0);
  cells[11 * 40 + 7] = 4;  // water in the bottom row
  const json tiles = {{"type", "tilelayer"}, {"name", "Terrain"}, {"width", 40}, {"height", 12}, {"data", cells}};
  const json bad = {{"width", 40}, {"height", 12}, {"layers", json::array({tiles, {{"type", "objectgroup"}, {"objects", objects}}})}};
  std::ofstream(dir / "bad.tmj") << bad.dump();
  const std::vector<std::string> problems = lint(dir / "bad.tmj");
  const std::string f = (dir / "bad.tmj").string() + ": ";
  EXPECT_EQ(problems, (std::vector<std::string>{f + "object 3: \"Ice\" is placed again", f + "map: no Place object \"Door\"",
                                                f + "map: no diamond (KimCuong)", f + "map: no world (the map property \"world\")",
                                                f + "object 4: the camera bounds do not show Fire's start clear of the buttons",
                                                f + "layer \"Terrain\": pool cell (7, 11): under the on-screen buttons"}));

  objects[2] = place(3, "Door", 20, 6);
  objects.push_back({{"id", 5}, {"name", "D"}, {"type", "KimCuong"}, {"x", 100}, {"y", 100}});
  objects[3] = place(4, "Main Camera", 10, 6, json::array({prop("lowX", 10.67f), prop("highX", 29.33f), prop("lowY", 6), prop("highY", 6)}));
  const json world = json::array({{{"name", "world"}, {"type", "string"}, {"value", "canyon"}}});
  const json good = {
      {"width", 40}, {"height", 12}, {"properties", world}, {"layers", json::array({{{"type", "objectgroup"}, {"objects", objects}}})}};
  std::ofstream(dir / "good.tmj") << good.dump();
  EXPECT_EQ(lint(dir / "good.tmj"), std::vector<std::string>{});

  objects[4]["y"] = 1 * kTile;  // the diamond up under the counters
  const json high = {
      {"width", 40}, {"height", 12}, {"properties", world}, {"layers", json::array({{{"type", "objectgroup"}, {"objects", objects}}})}};
  std::ofstream(dir / "high.tmj") << high.dump();
  EXPECT_EQ(lint(dir / "high.tmj"), std::vector<std::string>{(dir / "high.tmj").string() + ": object 5: KimCuong \"D\": under the counters"});

  // Buttons and the gates they move: an orange button on an orange gate is right; a purple one on
  // a gate left the gates' own yellow is not.
  objects[4]["y"] = 100;
  const auto rope = [](int id) { return json::array({{{"name", "Rope"}, {"type", "object"}, {"value", id}}}); };
  const auto colour = [](const char* c) { return json::array({{{"name", "Sprite.color"}, {"type", "color"}, {"value", c}}}); };
  objects.push_back({{"id", 6}, {"name", "Orange"}, {"type", "Gate"}, {"x", 200}, {"y", 200}, {"properties", colour("#ffff8a3c")}});
  objects.push_back({{"id", 7}, {"name", "Plain"}, {"type", "Gate"}, {"x", 300}, {"y", 200}});
  objects.push_back({{"id", 8}, {"name", "OrangeButton"}, {"type", "PressButton"}, {"x", 250}, {"y", 300}, {"properties", rope(6)}});
  objects.push_back({{"id", 9}, {"name", "PurpleButton"}, {"type", "PressButton3"}, {"x", 350}, {"y", 300}, {"properties", rope(7)}});
  const json buttons = {
      {"width", 40}, {"height", 12}, {"properties", world}, {"layers", json::array({{{"type", "objectgroup"}, {"objects", objects}}})}};
  std::ofstream(dir / "buttons.tmj") << buttons.dump();
  EXPECT_EQ(lint(dir / "buttons.tmj"),
            std::vector<std::string>{(dir / "buttons.tmj").string() +
                                     ": object 9: PressButton3 \"PurpleButton\" (cap #b67cff) moves the gate \"Plain\" of another colour (#ffd25a)"});
}

}  // namespace
