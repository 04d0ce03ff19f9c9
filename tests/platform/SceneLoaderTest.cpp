// SPDX-License-Identifier: MIT
// Scene files: objects, components, fields, references, templates with overrides, copies, and
// errors that name the file and the object path and leave the running scene untouched.
#include <gtest/gtest.h>

#include <fstream>

#include "characters/touchButton.h"
#include "platform/physics/Physics.h"
#include "platform/ui/UI.h"
#include "support/TestEngine.h"

using namespace platform;
namespace fs = std::filesystem;

namespace {

// Writes small JSON scenes and templates into a temporary folder, loads them through a real engine
// and compares the objects, fields and references that come out. Holder is the probe component:
// its described fields cover a number, an object reference, a component reference and a list, and
// its static counter tells whether loaded components woke up. SceneFiles supplies the folder and
// the engine; a test writes its files first, then loads, then looks objects up by path.
// SceneFileErrors runs a table of broken scenes over the same fixture, with a good scene loaded
// beforehand so that its loss would show.
class Holder : public Behaviour {
  EF_COMPONENT(Holder)
 public:
  float speed = 1;
  Ref<GameObject> target;
  Ref<touchButton> button;
  std::vector<Ref<GameObject>> many;
  // Static, so it outlives a single test and has to be reset before it is read. It counts onCreate
  // calls, not constructions: a Holder that is built but never woken leaves it unchanged.
  static inline int created = 0;
  void onCreate() override { ++created; }
};
// The strings are the keys the JSON in these tests uses. A name missing here is an error in a
// scene file, as the unknownField row shows, so renaming one means changing the scenes too.
void Holder::describe(TypeBuilder<Holder>& t) {
  t.field("speed", &Holder::speed).field("target", &Holder::target).field("button", &Holder::button).field("many", &Holder::many);
}

struct SceneFiles : ::testing::Test {
  // The process id and the test name keep folders apart when several test processes run at once. A
  // parameterised test's name contains a slash, which adds a level to the path.
  fs::path dir =
      fs::temp_directory_path() / ("ef-scenes-" + std::to_string(::getpid()) + "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
  std::unique_ptr<Engine> engine;
  void SetUp() override {
    // Creates every missing level, and must come before write(), because an ofstream does not
    // create folders.
    fs::create_directories(dir / "prefabs");
    engine = test::makeEngine(dir.string());
    // Must happen before a load, since scenes name the component as "Holder" and an unknown type
    // is an error.
    engine->types().add<Holder>();
    Holder::created = 0;
  }
  void TearDown() override {
    // The engine is built over this folder, so it goes first and the files are removed after it.
    engine.reset();
    fs::remove_all(dir);
  }
  // The stream is a temporary, so it is flushed and closed at the end of the statement and the
  // file is complete before the engine reads it.
  void write(const std::string& name, const std::string& text) { std::ofstream(dir / name) << text; }
};

}  // namespace

TEST_F(SceneFiles, BuildsObjectsComponentsFieldsAndReferences) {
  // Inside a template "Knob" is looked up from the template's own root, whereas the scene below
  // writes its paths from the scene's root objects.
  write("prefabs/pad.json", R"({"name": "Pad", "tag": "pad", "components": [{"type": "Holder", "target": "Knob"}],
    "children": [{"name": "Knob", "position": [0, 1]}]})");
  // Override keys are paths below the instance's root, and "" is that root itself. PadB moves Knob
  // from y = 1 to y = 3 and sets speed to 9; PadA uses the same template without overrides, so a
  // leak between instances would show.
  write("s.json", R"({"objects": [
    {"name": "Root", "position": [1, 2, 3], "rotation": 90, "scale": [2, 2], "layer": 4, "tag": "T",
     "children": [{"name": "Child", "active": false, "components": [{"type": "touchButton"}]}]},
    {"name": "User", "components": [{"type": "Holder", "speed": 4.5, "target": "Root/Child", "button": "Root/Child",
                                       "many": ["Root", "/Root/Child", null]}]},
    {"prefab": "prefabs/pad.json", "name": "PadA", "position": [5, 0]},
    {"prefab": "prefabs/pad.json", "name": "PadB", "overrides": {"Knob": {"position": [0, 3]}, "": {"components": {"Holder": {"speed": 9}}}}}
  ]})");
  // An empty optional means success; otherwise it holds the error text. ASSERT stops here, because
  // the lines below dereference objects that exist only after a good load.
  ASSERT_EQ(engine->loadSceneNow((dir / "s.json").string()), std::nullopt);
  Scene& s = engine->scene();
  GameObject* root = s.findPath("Root");
  ASSERT_NE(root, nullptr);
  EXPECT_EQ(root->layer(), 4);
  EXPECT_EQ(root->transform().position(), (Vec3{1, 2, 3}));
  GameObject* child = s.findPath("Root/Child");
  ASSERT_NE(child, nullptr);
  // findPath reached the child although it is inactive. Root itself is active, so the false comes
  // from the child's own flag.
  EXPECT_FALSE(child->activeInHierarchy());
  auto* user = s.findPath("User")->getComponent<Holder>();
  EXPECT_FLOAT_EQ(user->speed, 4.5f);
  EXPECT_EQ(user->target.get(), child);
  // The file gives an object path, but the field is a component reference, so it resolves to the
  // touchButton on that object.
  EXPECT_EQ(user->button.get(), child->getComponent<touchButton>());
  // The null keeps its place as an empty reference instead of being dropped, so three entries are
  // expected. The path with a leading slash finds the same object as the one without.
  ASSERT_EQ(user->many.size(), 3u);
  EXPECT_EQ(user->many[0].get(), root);
  EXPECT_EQ(user->many[1].get(), child);
  EXPECT_FALSE(user->many[2]);
  // Template references stay inside their own instance; overrides reach into it.
  auto* a = s.findPath("PadA")->getComponent<Holder>();
  auto* b = s.findPath("PadB")->getComponent<Holder>();
  EXPECT_EQ(a->target.get(), s.findPath("PadA/Knob"));
  EXPECT_EQ(b->target.get(), s.findPath("PadB/Knob"));
  // 1 is Holder's own initial value: the 9 given to PadB did not reach the other instance.
  EXPECT_FLOAT_EQ(a->speed, 1);
  EXPECT_FLOAT_EQ(b->speed, 9);
  // The scene gave two numbers, [5, 0], and z stays 0.
  EXPECT_EQ(s.findPath("PadA")->transform().position(), (Vec3{5, 0, 0}));
  EXPECT_EQ(s.findPath("PadB/Knob")->transform().position(), (Vec3{0, 3, 0}));
  // The instance replaces the template's name but gives no tag, so the template's tag remains.
  EXPECT_EQ(s.findPath("PadB")->tag(), "pad");
}

TEST_F(SceneFiles, CopiesOfATemplateObjectPointIntoThemselves) {
  write("s.json", R"({"objects": [
    {"name": "Ball", "active": false, "components": [{"type": "Holder", "target": "Ball/Core"}], "children": [{"name": "Core"}]}
  ]})");
  ASSERT_EQ(engine->loadSceneNow((dir / "s.json").string()), std::nullopt);
  GameObject* original = engine->scene().findPath("Ball");
  // The target lies inside the copied subtree, so it must be redirected from the original's Core
  // to the copy's Core. The copy is also expected to be active although the original is not.
  GameObject* copy = engine->scene().instantiate(*original, {3, 4, 0});
  EXPECT_TRUE(copy->activeInHierarchy());
  EXPECT_EQ(copy->transform().position(), (Vec3{3, 4, 0}));
  ASSERT_EQ(copy->transform().childCount(), 1u);
  EXPECT_EQ(copy->getComponent<Holder>()->target.get(), copy->transform().child(0));
  EXPECT_EQ(Holder::created, 1);  // the hidden original never woke up
}

// The name becomes the last part of the test's name, so it must be unique in the table and hold
// only letters, digits and underscores.
struct BadScene {
  const char* name;
  const char* scene;
  const char* place;    // expected in the message
  const char* problem;  // expected in the message
};

class SceneFileErrors : public SceneFiles, public ::testing::WithParamInterface<BadScene> {};

TEST_P(SceneFileErrors, StopWithOneLineNamingFileAndPlaceAndRunNothing) {
  // "Kept" marks the running scene; finding it again after the failed load shows that the scene
  // was not replaced.
  write("good.json", R"({"objects": [{"name": "Kept", "components": [{"type": "Holder"}]}]})");
  ASSERT_EQ(engine->loadSceneNow((dir / "good.json").string()), std::nullopt);
  // Both templates are written for every row, used or not. broken.json has its error inside the
  // template, while ok.json is valid, so that in the badOverride row the override is the only
  // thing wrong.
  write("prefabs/broken.json", R"({"name": "B", "components": [{"type": "Nope"}]})");
  write("prefabs/ok.json", R"({"name": "O", "components": [{"type": "Holder"}], "children": [{"name": "C"}]})");
  write("bad.json", GetParam().scene);
  // Loading good.json has already woken one Holder; from here on the counter belongs to the broken
  // scene.
  Holder::created = 0;
  auto err = engine->loadSceneNow((dir / "bad.json").string());
  ASSERT_TRUE(err.has_value());
  EXPECT_EQ(err->find('\n'), std::string::npos);
  EXPECT_NE(err->find(GetParam().place), std::string::npos) << *err;
  EXPECT_NE(err->find(GetParam().problem), std::string::npos) << *err;
  EXPECT_EQ(Holder::created, 0) << "part of the broken scene ran";
  EXPECT_NE(engine->scene().findPath("Kept"), nullptr) << "the running scene was lost";
  // The returned text is also the last log line, so a failed load must log nothing after it.
  EXPECT_EQ(engine->log().lines().back(), *err);
}

INSTANTIATE_TEST_SUITE_P(
    Table, SceneFileErrors,
    ::testing::Values(
        BadScene{"syntax", "{\"objects\": [\n  {\"name\": \"A\",,}]}", "bad.json: line 2", "not valid JSON"},
        BadScene{"unknownType", R"({"objects": [{"name": "A", "children": [{"name": "B", "components": [{"type": "Nope"}]}]}]})", "A/B",
                 "unknown component type \"Nope\""},
        BadScene{"unknownField", R"({"objects": [{"name": "A", "components": [{"type": "Holder", "sped": 2}]}]})", "A",
                 "Holder has no field \"sped\""},
        BadScene{"wrongType", R"({"objects": [{"name": "A", "components": [{"type": "Holder", "speed": "fast"}]}]})", "A",
                 "Holder.speed: expected a number"},
        BadScene{
            "danglingRef",
            R"({"objects": [{"name": "A", "components": [{"type": "Holder", "target": "Nowhere/X"}]}, {"name": "Z", "components": [{"type": "Holder"}]}]})",
            "A", "no object at \"Nowhere/X\""},
        BadScene{"refWithoutComponent", R"({"objects": [{"name": "A", "components": [{"type": "Holder", "button": "A"}]}]})", "A",
                 "has no touchButton"},
        BadScene{"missingName", R"({"objects": [{"name": "A", "children": [{"tag": "x"}]}]})", "A/(unnamed)", "needs a \"name\""},
        BadScene{"badTemplate", R"({"objects": [{"name": "A"}, {"prefab": "prefabs/broken.json", "name": "P"}]})", "broken.json",
                 "unknown component type \"Nope\""},
        BadScene{"missingTemplate", R"({"objects": [{"prefab": "prefabs/none.json", "name": "P"}]})", "P", "cannot open"},
        BadScene{"templateAboveTheAssets", R"({"objects": [{"prefab": "prefabs/../../good.json", "name": "P"}]})", "P",
                 "a path inside the assets folder"},
        BadScene{"templateByAbsolutePath", R"({"objects": [{"prefab": "/etc/hostname", "name": "P"}]})", "P", "a path inside the assets folder"},
        BadScene{"badOverride", R"({"objects": [{"prefab": "prefabs/ok.json", "name": "P", "overrides": {"C/Q": {"active": false}}}]})", "P/C/Q",
                 "the template has no object \"C/Q\""},
        BadScene{"badLayer", R"({"objects": [{"name": "A", "layer": 40}]})", "A", "from 0 to 31"},
        BadScene{"sameRootNames", R"({"objects": [{"name": "A"}, {"name": "A"}]})", "A", "share this name"},
        BadScene{"notAScene", R"([1, 2])", "bad.json", "a scene file is"}),
    [](const auto& info) { return std::string(info.param.name); });

// In an override null is a value, not an omission: Kept leaves the field out and keeps the
// template's Knob, while Emptied writes null and loses it.
TEST_F(SceneFiles, AnOverridesNullEmptiesAReferenceTheTemplateSets) {
  write("prefabs/pad.json", R"({"name": "Pad", "components": [{"type": "Holder", "target": "Knob"}], "children": [{"name": "Knob"}]})");
  write("s.json", R"({"objects": [
    {"prefab": "prefabs/pad.json", "name": "Kept"},
    {"prefab": "prefabs/pad.json", "name": "Emptied", "overrides": {"": {"components": {"Holder": {"target": null}}}}}]})");
  ASSERT_EQ(engine->loadSceneNow((dir / "s.json").string()), std::nullopt);
  EXPECT_EQ(engine->scene().findPath("Kept")->getComponent<Holder>()->target.get(), engine->scene().findPath("Kept/Knob"));
  EXPECT_FALSE(engine->scene().findPath("Emptied")->getComponent<Holder>()->target);
}

TEST_F(SceneFiles, AnOverridesListReplacesTheTemplatesWholeList) {
  // The template's own elements are queued first; the override's longer list must win, element by
  // element, and nothing may be written into the list the override replaced.
  write("prefabs/pad.json", R"({"name": "Pad", "components": [{"type": "Holder", "many": ["Knob"]}], "children": [{"name": "Knob"}]})");
  // The leading slash makes the paths start at the scene's roots; the template has no A, B or C of
  // its own.
  write("s.json", R"({"objects": [{"name": "A"}, {"name": "B"}, {"name": "C"},
    {"prefab": "prefabs/pad.json", "name": "Pad", "overrides": {"": {"components": {"Holder": {"many": ["/A", "/B", "/C", null]}}}}}]})");
  ASSERT_EQ(engine->loadSceneNow((dir / "s.json").string()), std::nullopt);
  const auto& many = engine->scene().findPath("Pad")->getComponent<Holder>()->many;
  // Four, neither one nor five: the list is replaced, not merged or appended to. Element 0 must be
  // A, because a late write of the template's own element would put Knob there.
  ASSERT_EQ(many.size(), 4u);
  EXPECT_EQ(many[0].get(), engine->scene().findPath("A"));
  EXPECT_EQ(many[1].get(), engine->scene().findPath("B"));
  EXPECT_EQ(many[2].get(), engine->scene().findPath("C"));
  EXPECT_FALSE(many[3]);
}
