// SPDX-License-Identifier: MIT
// One simulated frame (behaviours, physics steps, contacts, animators; no rendering) while each
// shipped level's solution replays, and the same world stepped by bare Box2D, so the engine's
// overhead is a ratio of two figures of one run.
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <algorithm>
#include <map>

#include "BenchSupport.h"
#include "platform/physics/Physics.h"
#include "platform/time/Time.h"

namespace platform {
struct PhysicsProbe {
  static b2World& world(PhysicsWorld& physics) { return physics.world(); }
};
}  // namespace platform

namespace bench {
namespace {

/// A world of its own with the same bodies, fixtures, masses and hinges, and no listener.
std::unique_ptr<b2World> copyWorld(b2World& from) {
  auto to = std::make_unique<b2World>(from.GetGravity());
  to->SetAllowSleeping(from.GetAllowSleeping());
  std::map<b2Body*, b2Body*> copies;
  for (b2Body* b = from.GetBodyList(); b; b = b->GetNext()) {
    b2BodyDef def;
    def.type = b->GetType();
    def.position = b->GetPosition();
    def.angle = b->GetAngle();
    def.linearVelocity = b->GetLinearVelocity();
    def.angularVelocity = b->GetAngularVelocity();
    def.linearDamping = b->GetLinearDamping();
    def.angularDamping = b->GetAngularDamping();
    def.fixedRotation = b->IsFixedRotation();
    def.bullet = b->IsBullet();
    def.enabled = b->IsEnabled();
    def.awake = b->IsAwake();
    def.allowSleep = b->IsSleepingAllowed();
    def.gravityScale = b->GetGravityScale();
    b2Body* copy = to->CreateBody(&def);
    for (b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext()) {
      b2FixtureDef fd;
      fd.shape = f->GetShape();
      fd.density = f->GetDensity();
      fd.friction = f->GetFriction();
      fd.restitution = f->GetRestitution();
      fd.isSensor = f->IsSensor();
      fd.filter = f->GetFilterData();
      copy->CreateFixture(&fd);
    }
    if (b->GetType() == b2_dynamicBody) {
      b2MassData mass;
      b->GetMassData(&mass);
      copy->SetMassData(&mass);
    }
    copies[b] = copy;
  }
  for (b2Joint* j = from.GetJointList(); j; j = j->GetNext()) {
    if (j->GetType() != e_revoluteJoint) continue;
    auto* r = static_cast<b2RevoluteJoint*>(j);
    b2RevoluteJointDef def;
    def.bodyA = copies[j->GetBodyA()];
    def.bodyB = copies[j->GetBodyB()];
    def.localAnchorA = r->GetLocalAnchorA();
    def.localAnchorB = r->GetLocalAnchorB();
    def.referenceAngle = r->GetReferenceAngle();
    def.enableLimit = r->IsLimitEnabled();
    def.lowerAngle = r->GetLowerLimit();
    def.upperAngle = r->GetUpperLimit();
    def.enableMotor = r->IsMotorEnabled();
    def.motorSpeed = r->GetMotorSpeed();
    def.maxMotorTorque = r->GetMaxMotorTorque();
    def.collideConnected = j->GetCollideConnected();
    to->CreateJoint(&def);
  }
  return to;
}

void simulatedFrame(benchmark::State& state, const ShippedLevel& level) {
  Game game;
  for (auto _ : state) {
    state.PauseTiming();  // the load is SceneLoad's figure
    InputScript script = loadLevel(game, level);
    state.ResumeTiming();
    play(game, script, level.frames);
  }
  // Frames an iteration plays: scripts/bench_summary.py divides by it.
  state.counters["frames"] = static_cast<double>(level.frames);
}

// The world as it stands halfway through the solution, stepped on the engine's fixed-step
// schedule for as many frames as the replay plays.
void bareBox2dFrame(benchmark::State& state, const ShippedLevel& level) {
  Game game;
  replay(game, level, level.frames / 2);
  b2World& world = platform::PhysicsProbe::world(game.engine->physics());
  for (auto _ : state) {
    state.PauseTiming();
    std::unique_ptr<b2World> copy = copyWorld(world);
    state.ResumeTiming();
    float accumulator = 0;
    for (long f = 0; f < level.frames; ++f) {
      accumulator += kFrameTime;
      while (accumulator + 1e-7f >= platform::Time::kPhysicsStep) {
        copy->Step(platform::Time::kPhysicsStep, 8, 3);
        accumulator = std::max(0.0f, accumulator - platform::Time::kPhysicsStep);
      }
    }
    benchmark::DoNotOptimize(copy->GetBodyCount());
  }
  state.counters["frames"] = static_cast<double>(level.frames);
  state.counters["bodies"] = world.GetBodyCount();
}

}  // namespace

void registerSimulation() {
  for (const ShippedLevel& level : shippedLevels()) {
    benchmark::RegisterBenchmark(("SimulatedFrame/" + level.name).c_str(), simulatedFrame, level)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark(("BareBox2dFrame/" + level.name).c_str(), bareBox2dFrame, level)->Unit(benchmark::kMillisecond);
  }
}

}  // namespace bench
