// SPDX-License-Identifier: MIT
// The mechanisms' pictures drawn on their own (inside their box, unlike a plain shape, animated by
// their states, age and clock, the same for the same frame), the laser line look, and the gallery
// scene that shows every picture of the game.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "art/Art.h"
#include "art/Offscreen.h"
#include "platform/backend/sdl/MeshCanvas.h"
#include "platform/engine/Engine.h"
#include "platform/pictures/Sprite.h"
#include "platform/ui/UI.h"
#include "support/TestEngine.h"

using namespace platform;
using arttest::drawNamed;
using arttest::Placed;

namespace {

using MechanismPictures = arttest::WithGamePictures;

// One row of the table the tests draw from. Size is in world units and ppu is pixels per unit, so
// pressButton, 1.0 by 0.32 at 200, covers about 200 by 64 pixels.
struct Case {
  const char* name;
  Vec2 size;
  Color color;
  float ppu;
  float minCoverage;  // share of the box that must be drawn on
};

// Each mechanism at the size and colour a level would give it.
const std::vector<Case>& mechanisms() {
  static const std::vector<Case> cases = {
      {"pressButton", {1.0f, 0.32f}, {0xff, 0x6a, 0x2b, 255}, 200, 0.5f}, {"buttonCap", {0.7f, 0.16f}, {0x5c, 0xc8, 0xff, 255}, 200, 0.7f},
      {"gate", {0.4f, 2.2f}, {0xff, 0xd2, 0x5a, 255}, 60, 0.9f},          {"lever", {0.8f, 0.7f}, {0x5c, 0xc2, 0xa0, 255}, 150, 0.3f},
      {"laserEmitter", {0.5f, 0.5f}, {0xff, 0x4d, 0x6a, 255}, 200, 0.5f}, {"bubbleEmitter", {1.0f, 0.5f}, {0x7e, 0xf0, 0xff, 255}, 150, 0.4f},
      {"bubble", {0.9f, 0.9f}, {0x9a, 0xd8, 0xff, 255}, 120, 0.5f},       {"bubbleBurst", {0.9f, 0.9f}, {0x9a, 0xd8, 0xff, 255}, 120, 0.04f},
      {"vanishingBox", {0.8f, 0.8f}, {0xc3, 0x9a, 0x6b, 255}, 120, 0.9f}, {"snowThrower", {1.0f, 0.8f}, {0x5c, 0xc8, 0xff, 255}, 120, 0.35f},
      {"snowball", {0.4f, 0.4f}, {255, 255, 255, 255}, 250, 0.6f},        {"liftZone", {1.2f, 2.4f}, {0xc8, 0xf2, 0xff, 255}, 60, 0.2f},
      {"ventWarning", {1.3f, 0.9f}, {0x7e, 0xf0, 0xff, 255}, 120, 0.06f}, {"ventCorked", {1.4f, 0.6f}, {0x7e, 0xf0, 0xff, 255}, 120, 0.05f},
  };
  return cases;
}

// An unknown name throws, so a typo in a test fails there instead of drawing some other mechanism.
const Case& caseOf(const std::string& name) {
  for (const Case& c : mechanisms())
    if (c.name == name) return c;
  throw std::invalid_argument(name);
}

// The defaults pin clock, age and seed, so two frames differ just in the arguments a test passes.
// That lets a test blame a changed pixel on the one value it varied.
PictureFrame frameOf(const Case& c, std::string_view state = "", float stateTime = 0, float time = 1.25f, float age = 0.2f, std::uint32_t seed = 42) {
  PictureFrame f;
  f.size = c.size;
  f.color = c.color;
  f.state = state;
  f.stateTime = stateTime;
  f.time = time;
  f.age = age;
  f.seed = seed;
  return f;
}

Placed shot(const std::string& name, const PictureFrame& f) { return drawNamed(name, f, caseOf(name).ppu); }

// Pixels of the box whose colours differ clearly between two shots of the same size.
int differing(const Placed& a, const Placed& b) {
  // The loops run over the whole shot, margins included, and take their bounds from a, so b must
  // be at least as large.
  int n = 0;
  for (int y = 0; y < a.shot->height(); ++y)
    for (int x = 0; x < a.shot->width(); ++x) {
      const Color p = a.shot->at(x, y), q = b.shot->at(x, y);
      // The three channel differences are summed and must exceed 30: 10 + 10 + 10 does not count,
      // 10 + 10 + 11 does. Slight shading changes are thus ignored.
      n += std::abs(p.r - q.r) + std::abs(p.g - q.g) + std::abs(p.b - q.b) > 30;
    }
  return n;
}

// The mean x of the pixels brighter in green than in red and blue (the lever's knob), from the
// box's centre, in pixels.
float greenCentre(const Placed& p) {
  double sum = 0;
  int n = 0;
  for (int y = p.y0; y < p.y1; ++y)
    for (int x = p.x0; x < p.x1; ++x) {
      const Color c = p.shot->at(x, y);
      // Green is compared with red alone. The lever's own colour (92, 194, 160) passes, as 194 is
      // above both 92 + 40 and 110.
      if (c.g > c.r + 40 && c.g > 110) sum += x, ++n;
    }
  // Negative means left of the centre. With no green pixel the result is 0, which fails both the
  // left and the right check of the lever test, so a missing knob cannot pass for a leaning one.
  return n ? static_cast<float>(sum / n) - static_cast<float>(p.x0 + p.x1) / 2 : 0;
}

}  // namespace

TEST_F(MechanismPictures, EachDrawsInsideItsBoxUnlikeThePlainShapeAndTheSameEachTime) {
  for (const Case& c : mechanisms()) {
    SCOPED_TRACE(c.name);
    ASSERT_NE(pictures.find(c.name), nullptr);
    const Placed p = shot(c.name, frameOf(c));
    ASSERT_TRUE(p.shot->ok());
    const int bw = p.x1 - p.x0, bh = p.y1 - p.y0;
    // For pressButton this asks for about 6400 of its 12800 pixels.
    EXPECT_GE(arttest::changedIn(*p.shot, p.x0, p.y0, p.x1, p.y1), c.minCoverage * static_cast<float>(bw * bh)) << "draws on its box";
    const int all = arttest::changedIn(*p.shot, 0, 0, p.shot->width(), p.shot->height());
    // A fifth of the box is allowed on each side for soft edges. Equal counts mean that no changed
    // pixel lies beyond that margin.
    EXPECT_EQ(arttest::changedIn(*p.shot, p.x0 - bw / 5, p.y0 - bh / 5, p.x1 + bw / 5, p.y1 + bh / 5), all) << "nothing far outside";

    // The plain look: the box filled with the colour.
    Placed plain{std::make_unique<arttest::Offscreen>(3 * bw, 3 * bh), p.x0, p.y0, p.x1, p.y1};
    sdl::MeshCanvas canvas;
    // The origin goes to the middle of a picture three boxes wide and high, and y is negated
    // because pixel rows grow downward. The box then lands on the bounds taken from p, which
    // differing needs to compare like with like.
    canvas.reset(Affine{c.ppu, 0, 0, -c.ppu, 1.5f * static_cast<float>(bw), 1.5f * static_cast<float>(bh)});
    const Vec2 h = c.size * 0.5f;
    canvas.fill(std::vector<Vec2>{{-h.x, -h.y}, {h.x, -h.y}, {h.x, h.y}, {-h.x, h.y}}, c.color);
    canvas.flush(plain.shot->renderer());
    EXPECT_GT(differing(p, plain), bw * bh / 4) << "not the plain shape";

    // The second shot is drawn afresh from an equal frame, so anything random that does not come
    // from the frame's seed would show here.
    EXPECT_TRUE(p.shot->samePixels(*shot(c.name, frameOf(c)).shot)) << "the same frame, the same pixels";
  }
}

TEST_F(MechanismPictures, StatesChangeTheDrawing) {
  struct StateCase {
    const char* name;
    const char* stateA;
    float timeA;
    const char* stateB;
    float timeB;
    bool same;  // whether A and B draw alike
  } cases[] = {
      {"pressButton", "", 0, "ButtonDown", 0.3f, false},
      {"pressButton", "", 0, "ButtonUp", 0.3f, true},                   // settled up looks like no animator
      {"pressButton", "ButtonDown", 0.02f, "ButtonDown", 0.3f, false},  // it sinks, not jumps
      {"buttonCap", "ButtonUp", 0.5f, "ButtonDown", 0.5f, false},
      {"lever", "LeverLeft", 0.5f, "LeverRight", 0.5f, false},
      {"lever", "", 0, "LeverLeft", 0.5f, true},
      {"lever", "LeverRight", 0.03f, "LeverRight", 0.5f, false},  // it swings over
      {"vanishingBox", "", 0, "Vanish", 0.2f, false},
  };
  for (const StateCase& s : cases) {
    SCOPED_TRACE(std::string(s.name) + " " + s.stateA + " / " + s.stateB);
    const Case& c = caseOf(s.name);
    // Both frames share clock, age and seed, so a difference can come from the state and its time
    // alone.
    const Placed a = shot(s.name, frameOf(c, s.stateA, s.timeA)), b = shot(s.name, frameOf(c, s.stateB, s.timeB));
    // Alike means pixel for pixel; different means more than 50 clearly changed pixels. A faint
    // change satisfies neither.
    if (s.same) EXPECT_TRUE(a.shot->samePixels(*b.shot));
    else EXPECT_GT(differing(a, b), 50);
  }
}

TEST_F(MechanismPictures, TheLeverLeansToItsSideAndTheCrateFadesAway) {
  const Case& lever = caseOf("lever");
  EXPECT_LT(greenCentre(shot("lever", frameOf(lever, "LeverLeft", 0.5f))), -5) << "knob on the left";
  EXPECT_GT(greenCentre(shot("lever", frameOf(lever, "LeverRight", 0.5f))), 5) << "knob on the right";

  const Case& box = caseOf("vanishingBox");
  // Just the state and its time vary, so the falling count measures the fade: under 70% of the
  // whole crate at 0.3, nothing at 0.6.
  auto inkAt = [&](std::string_view state, float t) { return arttest::ink(*shot("vanishingBox", frameOf(box, state, t)).shot); };
  const long whole = inkAt("", 0), going = inkAt("Vanish", 0.3f);
  EXPECT_GT(whole, 0);
  EXPECT_LT(going, whole * 7 / 10);
  EXPECT_EQ(inkAt("Vanish", 0.6f), 0) << "gone";
}

TEST_F(MechanismPictures, TheBurstIsShortAndBubblesWobbleWithAge) {
  const Case& burst = caseOf("bubbleBurst");
  auto burstInk = [&](float age) { return arttest::ink(*shot("bubbleBurst", frameOf(burst, "", 0, 1.25f, age)).shot); };
  const long early = burstInk(0.03f), late = burstInk(0.25f);
  // Ink left at 0.25 and none at 0.31 pins the end of the burst between those ages.
  EXPECT_GT(late, 0);
  EXPECT_LT(late, early / 2);
  EXPECT_EQ(burstInk(0.31f), 0) << "over after 0.3 s";

  const Case& bubble = caseOf("bubble");
  // The clock stays at 1.25 while the age changes, so the wobble has to follow the bubble's age.
  const Placed a = shot("bubble", frameOf(bubble, "", 0, 1.25f, 0.5f)), b = shot("bubble", frameOf(bubble, "", 0, 1.25f, 0.72f));
  EXPECT_GT(differing(a, b), 20) << "wobbles";
}

// A bubble kills where it is seen: at every age and wobble its rim is drawn at least as far out as
// its trigger reaches, along both axes (a new-born bubble used to be drawn smaller than its trigger).
TEST_F(MechanismPictures, ABubbleIsDrawnOutToItsTriggerAtEveryAge) {
  std::ifstream in(std::string(EF_SOURCE_ASSETS) + "/prefabs/mechanisms/bubble.json");
  const nlohmann::json prefab = nlohmann::json::parse(in);
  float radius = 0;
  PictureFrame f;
  for (const auto& c : prefab["components"]) {
    if (c["type"] == "CircleCollider") radius = c["radius"].get<float>();
    if (c["type"] == "Sprite") f.size = {c["size"][0].get<float>(), c["size"][1].get<float>()};
  }
  ASSERT_GT(radius, 0);
  f.color = caseOf("bubble").color;
  constexpr float kPpu = 120;
  constexpr int kRim = 40;  // the rim's line, not the faint glow round it
  for (std::uint32_t seed : {1u, 42u, 977u})
    for (float age : {0.0f, 0.03f, 0.08f, 0.18f, 0.45f, 0.9f, 1.7f, 2.6f}) {
      f.seed = seed;
      f.age = age;
      f.time = 3 + age;
      const Placed p = drawNamed("bubble", f, kPpu);
      ASSERT_TRUE(p.shot->ok());
      const int cx = (p.x0 + p.x1) / 2, cy = (p.y0 + p.y1) / 2;
      for (auto [dx, dy] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) {
        int reach = 0;
        for (int k = 0; k < p.x1 - p.x0; ++k)
          if (p.shot->change(cx + dx * k, cy + dy * k) > kRim) reach = k;
        EXPECT_GE(reach + 1, radius * kPpu) << "seed " << seed << ", age " << age << ", direction (" << dx << ", " << dy << ")";
      }
    }
}

TEST_F(MechanismPictures, LiftZonesRiseByTheClockOutOfStepPerObject) {
  const Case& lift = caseOf("liftZone");
  const Placed now = shot("liftZone", frameOf(lift, "", 0, 1.25f));
  EXPECT_GT(differing(now, shot("liftZone", frameOf(lift, "", 0, 1.45f))), 20) << "moves with time";
  // Same clock, seed 7 instead of 42: zones side by side must not move in step.
  EXPECT_GT(differing(now, shot("liftZone", frameOf(lift, "", 0, 1.25f, 0.2f, 7))), 20) << "another object, other streaks";
  // Its streaks move up: the drawing 0.05 s later matches the earlier one shifted upward better
  // than shifted down.
  const Placed later = shot("liftZone", frameOf(lift, "", 0, 1.3f));
  auto match = [&](int dy) {
    long diff = 0;
    // The 20 rows left out at each end keep y - dy inside the box for shifts of 3 either way.
    for (int y = now.y0 + 20; y < now.y1 - 20; ++y)
      for (int x = now.x0; x < now.x1; ++x) {
        // Rows grow downward, so dy = 3 looks three rows higher in the later shot. Streaks that
        // rose give a smaller sum there than at dy = -3.
        const Color p = now.shot->at(x, y), q = later.shot->at(x, y - dy);
        diff += std::abs(p.r - q.r) + std::abs(p.g - q.g) + std::abs(p.b - q.b);
      }
    return diff;
  };
  EXPECT_LT(match(3), match(-3));
}

TEST_F(MechanismPictures, LinesGlowAroundABrightCoreAndFlicker) {
  // A beam 0.2 wide from (-1, 0) to (1, 0), in world units at 100 px per unit.
  const std::vector<std::vector<Vec2>> chain{{{-1, 0}, {1, 0}}};
  const Color red{255, 40, 60, 255};
  auto draw = [&](float time) {
    auto s = std::make_unique<arttest::Offscreen>(300, 200, Color{20, 24, 50, 255});
    PictureFrame f;
    f.size = {0.2f, 0.2f};
    f.color = red;
    f.chains = chain;
    f.time = time;
    f.seed = 3;
    sdl::MeshCanvas canvas;
    // World (0, 0) lands on pixel (150, 100), so the beam spans x 50 to 250 and y 90 to 110.
    canvas.reset(Affine{100, 0, 0, -100, 150, 100});
    (*pictures.find("line"))(canvas, f);
    canvas.flush(s->renderer());
    return s;
  };
  // This has to precede the first call of draw, which dereferences the lookup unchecked.
  ASSERT_NE(pictures.find("line"), nullptr);
  const auto a = draw(1.0f);
  // The samples lie 0, 4 and 24 pixels from the axis. The beam's half width is 10 pixels, so the
  // first two are inside it and the third is past its edge.
  const Color core = a->at(150, 100), body = a->at(150, 100 + 4), glow = a->at(150, 100 + 24);
  EXPECT_GT(core.g, 180) << "the core is near white";
  EXPECT_GT(core.b, 180);
  EXPECT_GT(body.r, body.g + 80) << "the beam in its colour";
  EXPECT_GT(glow.r, a->background().r + 20) << "a glow past the beam's width";
  EXPECT_LT(glow.r, body.r);
  EXPECT_EQ(a->change(150, 100 + 70), 0) << "nothing far from it";
  EXPECT_TRUE(a->samePixels(*draw(1.0f))) << "the same time, the same pixels";
  EXPECT_FALSE(a->samePixels(*draw(1.07f))) << "flickers";
}

TEST(GalleryScene, LoadsAndShowsEveryPictureOfTheGame) {
  auto engine = test::makeEngine();
  bool beam = false, slider = false;
  // The world's pictures have one gallery, the menus' another (each written by its generator from
  // the list the game gives, art::pictureGalleries): a picture registered but not shown means a
  // generator was not run again.
  for (const auto& [gallery, file] : {std::pair{"world", "scenes/gallery.json"}, std::pair{"menu", "scenes/gallery-menu.json"}}) {
    ASSERT_EQ(engine->loadSceneNow(file), std::nullopt);
    std::set<std::string> shown;
    bool mainCamera = false;
    for (const auto& o : engine->scene().objects()) {
      if (const auto* s = o->getComponent<Sprite>()) {
        EXPECT_NE(engine->pictures().find(s->picture), nullptr) << o->name() << ": " << s->picture;
        shown.insert(s->picture);
      }
      if (const auto* i = o->getComponent<Image>(); i && !i->sprite.empty()) {
        EXPECT_NE(engine->pictures().find(i->sprite), nullptr) << o->name() << ": " << i->sprite;
        shown.insert(i->sprite);
      }
      beam |= o->getComponent<LineRenderer>() != nullptr;
      slider |= o->getComponent<Slider>() != nullptr;
      mainCamera |= o->tag() == "MainCamera";
    }
    EXPECT_TRUE(mainCamera) << file;
    std::size_t listed = 0;
    for (const auto& [which, name] : art::pictureGalleries()) {
      if (which != gallery) continue;
      ++listed;
      EXPECT_TRUE(shown.count(name)) << name << " is not in " << file << " (run its generator again)";
    }
    EXPECT_GT(listed, 10u) << gallery;
  }
  EXPECT_TRUE(beam) << "the line picture, drawn for every LineRenderer";
  EXPECT_TRUE(slider);
}

// The list the galleries are made from: every registered picture once, each in one gallery.
TEST(GalleryScene, EveryRegisteredPictureIsListedWithItsGallery) {
  auto engine = test::makeEngine();
  std::map<std::string, std::string> galleryOf;
  for (const auto& [gallery, name] : art::pictureGalleries()) EXPECT_TRUE(galleryOf.emplace(name, gallery).second) << name << " twice";
  EXPECT_EQ(galleryOf.size(), engine->pictures().size());
  for (const std::string& name : engine->pictures().names()) EXPECT_TRUE(galleryOf.count(name)) << name;
  EXPECT_EQ(galleryOf["fire"], "world");
  EXPECT_EQ(galleryOf["levelButton"], "menu");
  EXPECT_EQ(galleryOf["terrain"], "reserved");
  EXPECT_EQ(galleryOf["line"], "reserved");
}
