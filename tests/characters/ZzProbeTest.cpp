#include <gtest/gtest.h>
#include <cstdio>
#include <fstream>
#include "characters/FireController.h"
#include "characters/IceController.h"
#include "support/TempDir.h"
#include "support/TestEngine.h"
using namespace platform;
namespace {
std::string block(const char* name, float x0, float y0, float x1, float y1) {
  auto pt = [](float x, float y) { return "[" + std::to_string(x) + ", " + std::to_string(y) + "]"; };
  return std::string(R"({"name": ")") + name + R"(", "tag": "Ground", "components": [{"type": "EdgeCollider", "loop": true, "points": [)" +
         pt(x0, y0) + "," + pt(x1, y0) + "," + pt(x1, y1) + "," + pt(x0, y1) + "]}]},";
}
std::string character(const char* prefab, const char* cls, float x, float y) {
  return std::string(R"({"prefab": "prefabs/)") + prefab + R"(.json", "position": [)" + std::to_string(x) + ", " + std::to_string(y) +
         R"(], "overrides": {"": {"components": {")" + cls +
         R"(": {"btnA": "Controls/ButtonLeft", "btnD": "Controls/ButtonRight", "btnW": "Controls/ButtonJump"}}}}})";
}
float probe(float stepH, float startX, bool run) {
  test::TempDir dir{"probe"};
  auto engine = test::makeEngine();
  std::string objects = R"({"name": "Main Camera", "tag": "MainCamera", "components": [{"type": "Camera"}]}, {"prefab": "prefabs/controls.json"},)";
  objects += block("Floor", -10, -1, 60, 0);
  if (stepH > 0) objects += block("Step", 2, 0, 4, stepH);
  objects += character("fire", "FireController", -8, 0.52f) + "," + character("ice", "IceController", startX, 0.52f);
  std::ofstream(dir / "t.json") << R"({"objects": [)" << objects << "]}";
  EXPECT_EQ(engine->loadSceneNow((dir / "t.json").string()), std::nullopt);
  GameObject* ice = engine->scene().findWithTag("PlayerIce");
  CharacterLevel::steersFire = false;
  test::frames(*engine, 30);
  if (run) engine->post(PlatformEvent::key(Key::Right, true));
  test::frames(*engine, 40);
  const float y0 = ice->transform().position().y;
  engine->post(PlatformEvent::key(Key::Up, true));
  float top = 0;
  int jumps = 0; float lastVy = 0;
  int f1=-1,f2=-1;
  for (int i = 0; i < 120; ++i) { test::frames(*engine); float vy = ice->getComponent<RigidBody>()->velocity().y; if (vy == 6.5f && lastVy != 6.5f) { ++jumps; if (f1<0) f1=i; else if (f2<0) f2=i; } lastVy = vy; if (jumps==1) top = std::max(top, ice->transform().position().y - y0); }
  std::printf("  jump frames %d %d\n", f1, f2);
  std::printf("step %.2f start %.2f run %d: x %.3f rise %.3f jumps %d\n", stepH, startX, run, ice->transform().position().x, top, jumps);
  return top;
}
TEST(Probe, Wall) {
  probe(0, 0, false);
  probe(0, 0, true);
  for (float h : {3.f,2.5f,2.2f,2.0f,1.8f,1.6f,1.5f,1.4f,1.2f,1.0f,0.8f,0.6f}) probe(h, 0, true);
  probe(2.5, 0, true);
  probe(1.5, 0, true);
  probe(1.0, 0, true);
  probe(0.6, 0, true);
}
}
namespace {
void notch(float x, int dirKey, bool both) {
  auto engine = test::makeEngine();
  ASSERT_EQ(engine->loadSceneNow("easy-15"), std::nullopt);
  GameObject* ice = engine->scene().findWithTag("PlayerIce");
  GameObject* fire = engine->scene().findWithTag("Player");
  CharacterLevel::steersFire = false;
  test::frames(*engine, 2);
  std::printf("ice at %.2f %.2f fire %.2f %.2f\n", ice->transform().position().x, ice->transform().position().y, fire->transform().position().x, fire->transform().position().y);
  ice->transform().setPosition({x, 5.0f, 0});
  if (both) { fire->transform().setPosition({x, 4.6f, 0}); ice->transform().setPosition({x, 5.8f, 0}); }
  test::frames(*engine, 60);
  std::printf("settled ice %.3f %.3f\n", ice->transform().position().x, ice->transform().position().y);
  engine->post(PlatformEvent::key(dirKey, true));
  test::frames(*engine, 20);
  engine->post(PlatformEvent::key(Key::Up, true));
  for (int i = 0; i < 120; ++i) { test::frames(*engine); if (i % 10 == 0) std::printf("  %d ice %.3f %.3f vy %.2f g %d\n", i, ice->transform().position().x, ice->transform().position().y, ice->getComponent<RigidBody>()->velocity().y, ice->getComponent<IceController>()->ground); }
  engine->post(PlatformEvent::key(Key::Up, false));
  test::frames(*engine, 60);
  std::printf("end ice %.3f %.3f\n", ice->transform().position().x, ice->transform().position().y);
}
TEST(Probe, Notch) { notch(14.5f, Key::Right, false); notch(14.5f, Key::Left, false); notch(14.5f, Key::Right, true); }
}
namespace {
class Rec : public Behaviour {
  EF_COMPONENT(Rec)
 public:
  bool on = false;
  void onContactBegin(const Contact& c) override { keep("B", c); }
  void onContactContinue(const Contact& c) override { keep("C", c); }
  void onContactEnd(const Contact& c) override { keep("E", c); }
  void keep(const char* ph, const Contact& c) {
    if (!on) return;
    auto* ic = gameObject().getComponent<IceController>();
    std::printf("    %s %s n%d p0 (%.3f %.3f) p1 (%.3f %.3f) nrm (%.3f %.3f) pivot (%.3f %.3f) vy %.2f objcan %s g %d md (%.2f %.2f)\n", ph, c.other->name().c_str(), c.pointCount, c.points[0].point.x, c.points[0].point.y,
                c.points[1].point.x, c.points[1].point.y, c.points[0].normal.x, c.points[0].normal.y, transform().position().x, transform().position().y,
                gameObject().getComponent<RigidBody>()->velocity().y, ic && ic->ObjCan ? ic->ObjCan->name().c_str() : "-", ic ? ic->ground : 0, ic?ic->MoveDirection.x:0, ic?ic->MoveDirection.y:0);
  }
};
void Rec::describe(TypeBuilder<Rec>&) {}
void notch2(float x, int dirKey, bool both, bool jump) {
  auto engine = test::makeEngine();
  ASSERT_EQ(engine->loadSceneNow("easy-15"), std::nullopt);
  GameObject* ice = engine->scene().findWithTag("PlayerIce");
  GameObject* fire = engine->scene().findWithTag("Player");
  std::printf("terrain at %.2f %.2f\n", engine->scene().findPath("Terrain")->transform().position().x, engine->scene().findPath("Terrain")->transform().position().y);
  CharacterLevel::steersFire = false;
  engine->scene().findPath("IceCrate")->setActive(false);
  engine->scene().findPath("FireCrateLast")->setActive(false);
  test::frames(*engine, 2);
  ice->transform().setPosition({x, 5.0f, 0});
  if (both) { fire->transform().setPosition({x, 4.6f, 0}); ice->transform().setPosition({x, 5.8f, 0}); }
  test::frames(*engine, 60);
  auto* r = ice->addComponent<Rec>();
  std::printf("settled ice %.3f %.3f\n", ice->transform().position().x, ice->transform().position().y);
  engine->post(PlatformEvent::key(dirKey, true));
  r->on = true;
  test::frames(*engine, 20);
  if (jump) engine->post(PlatformEvent::key(Key::Up, true));
  for (int i = 0; i < 30; ++i) { std::printf("  frame\n"); test::frames(*engine); }
  r->on = false;
  test::frames(*engine, 60);
  std::printf("end ice %.3f %.3f\n", ice->transform().position().x, ice->transform().position().y);
}
TEST(Probe, Notch2) { notch2(14.5f, Key::Right, false, true); }
TEST(Probe, Notch3) { notch2(14.5f, Key::Right, true, false); }
}
namespace {
// floor top y 0, notch x 0..1, depth 1
std::string notchScene(float iceX, float iceY, float fireX, float fireY) {
  return std::string(R"({"objects": [{"name": "Main Camera", "tag": "MainCamera", "components": [{"type": "Camera"}]}, {"prefab": "prefabs/controls.json"},
   {"name": "Terrain", "tag": "Ground", "components": [{"type": "EdgeCollider", "loop": true, "points": [[-10,-3],[12,-3],[12,0],[1,0],[1,-1],[0,-1],[0,0],[-10,0]]}]},)") +
         character("fire", "FireController", fireX, fireY) + "," + character("ice", "IceController", iceX, iceY) + "]}";
}
void tapOut(int dirKey, int holdFrames, int tapLen, bool stacked) {
  test::TempDir dir{"probe"};
  auto engine = test::makeEngine();
  std::ofstream(dir / "n.json") << (stacked ? notchScene(0.5f, 0.6f, 0.5f, -0.45f) : notchScene(0.5f, -0.45f, -6, 0.55f));
  ASSERT_EQ(engine->loadSceneNow((dir / "n.json").string()), std::nullopt);
  GameObject* ice = engine->scene().findWithTag("PlayerIce");
  CharacterLevel::steersFire = false;
  test::frames(*engine, 30);
  engine->post(PlatformEvent::key(dirKey, true));
  test::frames(*engine, holdFrames);
  if (tapLen > 0) {
  engine->post(PlatformEvent::key(Key::Up, true));
  test::frames(*engine, tapLen);
  engine->post(PlatformEvent::key(Key::Up, false)); }
  test::frames(*engine, 90);
  std::printf("dir %d hold %d tap %d stacked %d: end ice %.3f %.3f\n", dirKey, holdFrames, tapLen, stacked, ice->transform().position().x, ice->transform().position().y);
}
TEST(Probe, TapOut) {
  for (int k : {Key::Right, Key::Left}) for (int h : {1, 5, 10, 20, 33}) for (int t : {2, 3, 6}) tapOut(k, h, t, false);
  for (int k : {Key::Right, Key::Left}) for (int h : {1, 5, 10, 20}) tapOut(k, h, 0, true);
}
}
namespace {
void e15(float x, int dirKey, bool iceOnTop, bool steerFire) {
  auto engine = test::makeEngine();
  ASSERT_EQ(engine->loadSceneNow("easy-15"), std::nullopt);
  GameObject* ice = engine->scene().findWithTag("PlayerIce");
  GameObject* fire = engine->scene().findWithTag("Player");
  test::frames(*engine, 2);
  CharacterLevel::steersFire = steerFire;
  GameObject* top = iceOnTop ? ice : fire; GameObject* bot = iceOnTop ? fire : ice;
  bot->transform().setPosition({x, 4.55f, 0}); top->transform().setPosition({x, 5.6f, 0});
  test::frames(*engine, 30);
  engine->post(PlatformEvent::key(dirKey, true));
  test::frames(*engine, 240);
  std::printf("x %.1f dir %d iceOnTop %d steerFire %d: top %.3f %.3f bottom %.3f %.3f\n", x, dirKey, iceOnTop, steerFire, top->transform().position().x, top->transform().position().y, bot->transform().position().x, bot->transform().position().y);
}
TEST(Probe, E15) {
  for (float x : {14.5f, 20.5f}) for (int k : {Key::Right, Key::Left}) for (bool it : {true, false}) e15(x, k, it, !it);
}
}
namespace {
float rise60(float stepH, int tap) {
  test::TempDir dir{"probe"};
  auto engine = test::makeEngine();
  std::string objects = R"({"name": "Main Camera", "tag": "MainCamera", "components": [{"type": "Camera"}]}, {"prefab": "prefabs/controls.json"},)";
  objects += block("Floor", -10, -1, 60, 0);
  if (stepH > 0) objects += block("Step", 2, 0, 4, stepH);
  objects += character("fire", "FireController", -8, 0.52f) + "," + character("ice", "IceController", 0, 0.52f);
  std::ofstream(dir / "t.json") << R"({"objects": [)" << objects << "]}";
  EXPECT_EQ(engine->loadSceneNow((dir / "t.json").string()), std::nullopt);
  GameObject* ice = engine->scene().findWithTag("PlayerIce");
  CharacterLevel::steersFire = false;
  test::frames(*engine, 30);
  engine->post(PlatformEvent::key(Key::Right, true));
  test::frames(*engine, 40);
  const float y0 = ice->transform().position().y;
  engine->post(PlatformEvent::key(Key::Up, true));
  float top = 0;
  for (int i = 0; i < 60; ++i) { if (i == tap) engine->post(PlatformEvent::key(Key::Up, false)); test::frames(*engine); top = std::max(top, ice->transform().position().y - y0);
    if (getenv("TRACE")) { auto* ic = ice->getComponent<IceController>(); std::printf("  %d: %.3f %.3f vy %.2f g %d md %.2f %.2f obj %d\n", i, ice->transform().position().x, ice->transform().position().y - y0, ice->getComponent<RigidBody>()->velocity().y, ic->ground, ic->MoveDirection.x, ic->MoveDirection.y, (bool)ic->ObjCan); } }
  return top;
}
TEST(Probe, Rise2) { rise60(2.0f, 3); }
TEST(Probe, Rise) {
  for (int tap : {3, 1000}) { std::printf("tap %d:", tap); for (float h : {0.f, 0.6f, 1.0f, 1.5f, 2.0f, 2.5f, 3.0f}) std::printf(" %.1f->%.2f", h, rise60(h, tap)); std::printf("\n"); }
}
}
namespace {
TEST(Probe, E12) {
  auto engine = test::makeEngine();
  ASSERT_EQ(engine->loadSceneNow("easy-12"), std::nullopt);
  GameObject* ice = engine->scene().findWithTag("PlayerIce");
  CharacterLevel::steersFire = false;
  test::frames(*engine, 2);
  ice->transform().setPosition({20.0f, 6.53f, 0});
  test::frames(*engine, 30);
  auto* r = ice->addComponent<Rec>();
  engine->post(PlatformEvent::key(Key::Right, true));
  r->on = true;
  for (int i = 0; i < 40; ++i) { std::printf("  frame %d\n", i); test::frames(*engine); }
  engine->post(PlatformEvent::key(Key::Right, false));
  for (int i = 0; i < 20; ++i) { std::printf("  frame %d\n", i); test::frames(*engine); }
}
}
namespace {
class RecF : public Behaviour {
  EF_COMPONENT(RecF)
 public:
  void onContactBegin(const Contact& c) override { keep("B", c); }
  void onContactContinue(const Contact& c) override { keep("C", c); }
  void onContactEnd(const Contact& c) override { keep("E", c); }
  void keep(const char* ph, const Contact& c) {
    auto* ic = gameObject().getComponent<FireController>();
    std::printf("    %s %s n%d p0 (%.3f %.3f) p1 (%.3f %.3f) nrm (%.3f %.3f) pivot (%.3f %.3f) vy %.2f objcan %s g %d md (%.2f %.2f)\n", ph, c.other->name().c_str(), c.pointCount, c.points[0].point.x, c.points[0].point.y,
                c.points[1].point.x, c.points[1].point.y, c.points[0].normal.x, c.points[0].normal.y, transform().position().x, transform().position().y,
                gameObject().getComponent<RigidBody>()->velocity().y, ic && ic->ObjCan ? ic->ObjCan->name().c_str() : "-", ic ? ic->ground : 0, ic?ic->MoveDirection.x:0, ic?ic->MoveDirection.y:0);
  }
};
void RecF::describe(TypeBuilder<RecF>&) {}
TEST(Probe, N01) {
  auto engine = test::makeEngine();
  ASSERT_EQ(engine->loadSceneNow("normal-01"), std::nullopt);
  GameObject* fire = engine->scene().findWithTag("Player");
  test::frames(*engine, 2);
  CharacterLevel::steersFire = true;
  fire->transform().setPosition({10.5f, 8.53f, 0});
  test::frames(*engine, 30);
  fire->addComponent<RecF>();
  engine->post(PlatformEvent::key(Key::Right, true));
  for (int i = 0; i < 40; ++i) { std::printf("  frame %d\n", i); test::frames(*engine); }
}
}
