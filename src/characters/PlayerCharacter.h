// SPDX-License-Identifier: MIT
#pragma once
#include <cmath>
#include <optional>

#include "characters/ButtonState.h"
#include "characters/CharacterLevel.h"
#include "characters/DeathCause.h"
#include "characters/StepMove.h"
#include "characters/touchButton.h"
#include "platform/audio/Audio.h"
#include "platform/core/ClassState.h"
#include "platform/core/TypeInfo.h"
#include "platform/engine/Engine.h"
#include "platform/physics/Physics.h"
#include "platform/pictures/Animator.h"
#include "platform/time/Time.h"

/// The movement model and contact rules shared by the two characters. `Self` is FireController or
/// IceController; it supplies the tags, its class-wide flags and the few rules where they differ.
template <class Self>
class PlayerCharacter : public platform::Behaviour {
 public:
  float playerSpeed = 3.0f;
  platform::Ref<platform::AudioSource> audioDie;
  platform::Ref<platform::GameObject> sang;
  platform::Ref<platform::GameObject> arrow;
  /// Obstacle the character is pressed against from the side.
  platform::Ref<platform::GameObject> ObjCan;
  platform::Ref<platform::GameObject> popHS;
  /// Revival point: 1 unit above the last point where the character stood.
  platform::Vec3 hs;
  /// Normal of the surface the character last stood on.
  platform::Vec2 MoveDirection;
  /// Horizontal input of this frame.
  platform::Vec2 move;
  bool faceRight = false;
  /// A jump is allowed; movement follows the surface normal.
  bool ground = false;
  /// Re-arm flag between two jumps.
  bool jumped = false;
  /// For 2 s after a revival beams do not kill the character.
  bool laserSafe = false;
  /// What killed the character while it lies dead (None otherwise): the revival offer says it.
  DeathCause killedBy = DeathCause::None;

  /// Registers the class-wide flags (`canMove`, `canJump`, `Die`, `dieLaze`) for the dump, their
  /// reset to program start, and their keeping while a second engine runs.
  static void registerClassState() {
    using platform::ClassState;
    const std::string n = Self::kTypeName;
    ClassState::value(n + ".canMove", [] { return Self::canMove; });
    ClassState::value(n + ".canJump", [] { return Self::canJump; });
    ClassState::value(n + ".Die", [] { return Self::Die; });
    ClassState::value(n + ".dieLaze", [] { return Self::dieLaze; });
    ClassState::reset([] { Self::canMove = Self::canJump = Self::Die = Self::dieLaze = false; });
    ClassState::keep(Self::canMove, Self::canJump, Self::Die, Self::dieLaze);
  }

  void onStart() override {
    Self::dieLaze = false;
    Self::Die = false;
    killedBy = DeathCause::None;
    faceRight = true;
    // Until it first stands somewhere, a character that dies is revived where it started (not at
    // the world's origin, which may lie inside the terrain or outside the level).
    hs = transform().position();
    platform::GameObject& self = gameObject();
    anim.reset(self.getComponent<platform::Animator>());
    rb.reset(self.getComponent<platform::RigidBody>());
    col.reset(self.getComponent<platform::Collider>());
    audioJump.reset(self.getComponent<platform::AudioSource>());
    Self::canMove = true;
    Self::canJump = true;
  }

  void onFrame() override {
    const platform::Input& in = engine().input();
    // Asked every frame, steered or not: it keeps track of when this one becomes the steered one.
    const bool heldOver = handOverHeld(in);
    const bool steered = isSteered() && !heldOver;
    if (!Self::canMove || !steered) {
      move = {0, 0};
      anim->setBool("isRun", false);
    } else if (isDown(btnA) || in.keyDown(platform::Key::Left) || in.keyDown(platform::Key::A)) {
      move = {-1, 0};
      anim->setBool("isRun", true);
      if (faceRight) flip();
    } else if (isDown(btnD) || in.keyDown(platform::Key::Right) || in.keyDown(platform::Key::D)) {
      move = {1, 0};
      anim->setBool("isRun", true);
      if (!faceRight) flip();
    } else {
      move = {0, 0};
      anim->setBool("isRun", false);
    }
    // Only Held counts for the button: a jump starts on the second frame of a press at the earliest.
    const bool wantsJump = steered && (btnW->CurrentState == ButtonState::Held || jumpKeyDown(in));
    if (Self::canJump && wantsJump && jumped) Jump();
    if (static_cast<Self&>(*this).rearmed()) jumped = true;
    bufferJump(wantsJump, steered);
    anim->setFloat("rbY", rb->velocity().y);
    laserCheck();
  }

  void onPhysicsStep() override {
    rideOnTheOther();
    Movement(move);
  }

  void onContactBegin(const platform::Contact& c) override {
    const std::string& tag = c.other->tag();
    const int n = c.pointCount;
    const float height = transform().position().y;
    // Only a surface it can stand on is ground; a wall, or a corner met from the side, is an
    // obstacle (a corner's normal is almost, never exactly, level: landing there re-armed the jump).
    // A character still going up lands nowhere: brushing a step's corner on the way up is no
    // landing (it would re-arm a held jump in mid-air); it lands once it comes to rest there.
    if (c.enabled && tag != "box" && tag != Self::kOtherTag) {
      if (n == 1 && c.point(0).point.y < height) {
        if (!standsOn(c)) setObstacle(c);
        else if (!rising()) land(c);
      } else if (n == 2) {
        if (c.point(0).point.y != c.point(1).point.y) setObstacle(c);
        else if (c.point(0).point.y < height) {
          if (!standsOn(c)) setObstacle(c);
          else if (!rising()) land(c);
        }
      }
    }
    // Boxes and the other character: ground, and their normal only when standing well above the point.
    if ((tag == "box" || tag == Self::kOtherTag) && n == 1 && c.point(0).point.y < height && standsOn(c) && !rising()) {
      ground = true;
      if (height - c.point(0).point.y >= 0.5f) MoveDirection = c.point(0).normal;
      if (tag == Self::kOtherTag) standOnTheOther(*c.other);
    }
  }

  void onContactContinue(const platform::Contact& c) override {
    const std::string& tag = c.other->tag();
    const int n = c.pointCount;
    const float height = transform().position().y;
    // A wall it slid down that now only grazes the top of its head (a low ceiling's edge) no
    // longer holds it back: it ducks under, as walking down a step under a shelf needs.
    if (c.enabled && ObjCan.get() == c.other && n > 0 && c.point(0).point.y > height + kHeadZone &&
        (n == 1 || c.point(1).point.y > height + kHeadZone))
      ObjCan.reset();
    if (c.enabled && tag != "box" && tag != Self::kDeadlyPool && tag != "black" && tag != Self::kOtherTag) {
      const platform::ContactPoint& p0 = c.point(0);
      if (n == 1 && p0.point.y < height) {
        // A revival point only over ground: one beside a wall's side would put the character into it.
        if (staysPut(c) && standsOn(c)) hs = {p0.point.x, p0.point.y + 1, 0};
        if (rising()) return;
        if (standsOn(c)) {
          ground = true;  // come to rest on what it brushed on the way up
          ride(c);
          holdOnSlope();
        } else {
          setObstacle(c);
        }
        return;
      }
      if (n == 2 && p0.point.y == c.point(1).point.y) {
        if (rising()) {
          setObstacle(c);
          return;
        }
        if (p0.point.y < height && standsOn(c)) {
          if (staysPut(c)) hs = {p0.point.x, p0.point.y + 1, 0};
          ground = true;
          ride(c);
        }
        return;
      }
    }
    if ((tag == "box" || tag == Self::kOtherTag) && n == 1 && c.point(0).point.y < height && standsOn(c) && !rising()) {
      ground = true;
      if (tag == "box" && height - c.point(0).point.y >= 0.5f) MoveDirection = c.point(0).normal;
      if (tag == Self::kOtherTag) standOnTheOther(*c.other);
    }
  }

  void onContactEnd(const platform::Contact& c) override {
    if (c.enabled && transform().parent() == c.other) {
      transform().setParent(nullptr);
      anim->setBool("isRun", false);
    }
    if (ObjCan.get() == c.other) ObjCan.reset();
    if (carrier_.get() == c.other) carrier_.reset();
    static_cast<Self&>(*this).afterContactEnd(c);
  }

  /// The pools of the other element and black goo kill on entering their trigger.
  void onTriggerBegin(const platform::Contact& c) override {
    const std::string& tag = c.other->tag();
    if (tag == Self::kDeadlyPool || tag == "black") deathSequence(deathCauseOf(tag, c.other->name()));
  }

  /// Revives the character at its revival point (the level flow manager calls it after the player
  /// accepts the revival offer).
  void hoisinh() {
    platform::Engine& e = engine();
    e.time().setTimeScale(1);
    Self::Die = false;
    killedBy = DeathCause::None;
    if (popHS) popHS->setActive(false);
    anim->setBool("isDie", false);
    anim->play(Self::kIdleState, -1, 0);
    transform().setPosition(platform::moveTowards(transform().position(), hs, kRevivalPull));
    if (sang) sang->setActive(true);
    Self::canJump = true;
    Self::canMove = true;
    col->setEnabled(true);
    rb->setVelocity({0, 0});
    rb->setKinematic(false);
    if (static_cast<Self&>(*this).lasersKill()) {
      laserSafe = true;
      e.startRoutine(*this, hsCanDie());
    }
  }

 protected:
  template <class T>
  static void describeCommon(platform::TypeBuilder<T>& t) {
    t.field("playerSpeed", &PlayerCharacter::playerSpeed)
        .field("audioDie", &PlayerCharacter::audioDie)
        .field("sang", &PlayerCharacter::sang)
        .field("arrow", &PlayerCharacter::arrow)
        .field("ObjCan", &PlayerCharacter::ObjCan)
        .field("popHS", &PlayerCharacter::popHS)
        .field("btnA", &PlayerCharacter::btnA)
        .field("btnD", &PlayerCharacter::btnD)
        .field("btnW", &PlayerCharacter::btnW)
        .required("btnA", &PlayerCharacter::btnA)
        .required("btnD", &PlayerCharacter::btnD)
        .required("btnW", &PlayerCharacter::btnW)
        .op("pDie", &PlayerCharacter::pDie)
        .op("pVic", &PlayerCharacter::pVic)
        .op("hoisinh", &PlayerCharacter::hoisinh);
  }

  /// Called by the end of the death animation: the level takes over.
  void pDie() { CharacterLevel::current->characterDied(); }

  /// Called by the end of the exit-door animation: the character leaves play and tells the level
  /// (which passes the controls to the other one if it is still in the level).
  void pVic() {
    gameObject().setActive(false);
    CharacterLevel::current->characterLeft(Self::kSteeredWhenFire);
  }

  bool isSteered() const { return CharacterLevel::steersFire == Self::kSteeredWhenFire; }

  /// Whether the controls held now were held for the other character, steered, when the door took
  /// it: they are ignored until let go, so a direction held as one goes in does not walk the one left
  /// (who gets the controls once the other is through) off a ledge or into a pool. A control
  /// pressed again after the door took the other counts at once.
  bool handOverHeld(const platform::Input& in) {
    const int taken = CharacterLevel::current ? CharacterLevel::current->takenByTheDoor() : 0;
    // Only the one that will get the controls: the door took the one steered. Taken while the other
    // is steered (it stood in the doorway when the last diamond opened it), nothing changes hands.
    if (taken > doorTaken_) handOverHeld_ = !isSteered() && anyControlHeld(in);
    doorTaken_ = taken;
    if (handOverHeld_ && !anyControlHeld(in)) handOverHeld_ = false;
    return handOverHeld_;
  }
  bool anyControlHeld(const platform::Input& in) const {
    return isDown(btnA) || isDown(btnD) || isDown(btnW) || in.keyDown(platform::Key::Left) || in.keyDown(platform::Key::A) ||
           in.keyDown(platform::Key::Right) || in.keyDown(platform::Key::D) || jumpKeyDown(in);
  }
  static bool isDown(const platform::Ref<touchButton>& b) {
    return b->CurrentState == ButtonState::Held || b->CurrentState == ButtonState::PressedDown;
  }

  /// Moves the character by one physics step along the surface it stands on.
  void Movement(platform::Vec2 _move) {
    if (_move.x == 0) return;
    const float s = playerSpeed, m = _move.x;
    const platform::Vec2 nrm = MoveDirection;
    const platform::Vec3 step = ground ? platform::Vec3{m * s * nrm.y, -(m * s * nrm.x), 0} : platform::Vec3{m * s, 0, 0};
    const platform::Vec3 delta = step * kStepMoveTime;
    platform::Transform& tf = transform();
    if (platform::GameObject* obstacle = ObjCan.get()) {
      if (platform::signOf(m) == obstacleSide(*obstacle)) return;  // pushing into it
      tf.setPosition(tf.position() + delta);
      ObjCan.reset();
      return;
    }
    tf.setPosition(stayOnTheGround(tf.position() + delta, std::abs(delta.x), platform::signOf(m)));
  }

  /// The keys that jump: Up, W and Space.
  static bool jumpKeyDown(const platform::Input& in) {
    return in.keyDown(platform::Key::Up) || in.keyDown(platform::Key::W) || in.keyDown(platform::Key::Space);
  }

  /// A jump asked for just before landing (pressed and let go while still in the air) is kept
  /// for kJumpBuffer seconds and made on landing, as players expect; a press that has already
  /// jumped is not kept. The jump test above still decides every jump of a held press.
  void bufferJump(bool wantsJump, bool steered) {
    const double now = engine().time().time();
    if (wantsJump) {
      if (!pressJumped_) jumpWishAt_ = now;
      return;
    }
    pressJumped_ = false;
    if (jumpWishAt_ < 0 || now - jumpWishAt_ > kJumpBuffer + kTimeSlack) {
      jumpWishAt_ = -1;
      return;
    }
    if (Self::canJump && steered && jumped && ground) Jump();
  }

  /// Starts a jump if the character is on the ground.
  void Jump() {
    if (!ground) return;
    pressJumped_ = true;
    jumpWishAt_ = -1;
    audioJump->play();
    jumped = false;
    ground = false;
    transform().setParent(nullptr);
    rb->setVelocity({0, 6.5f});
    anim->setBool("isRun", false);
  }

  /// Turns the character to face the other way.
  void flip() {
    faceRight = !faceRight;
    platform::Vec3 s = transform().localScale();
    transform().setLocalScale({-s.x, s.y, s.z});
  }

  platform::Ref<platform::RigidBody> rb;
  platform::Ref<platform::Animator> anim;
  platform::Ref<platform::Collider> col;
  platform::Ref<platform::AudioSource> audioJump;
  platform::Ref<touchButton> btnA, btnD, btnW;

 private:
  // The least upward normal of a surface a character stands on (cos 60 degrees): steeper slopes,
  // walls and corners met from the side are obstacles, never ground.
  static constexpr float kStandNormalY = 0.5f;
  static constexpr float kRisingSpeed = 0.1f;
  // Contacts this far above the pivot touch only the top of the head (the characters are about 1 tall).
  static constexpr float kHeadZone = 0.4f;
  // A contact's normal leaning this far sideways tells which side the obstacle is on.
  static constexpr float kSideNormalX = 0.1f;
  // A standing surface's normal leaning this far sideways is a slope the character holds on to.
  static constexpr float kSlopeNormalX = 0.05f;
  // A walking step is put down onto ground at most this many times its width below (the steepest
  // slope stood on, 60 degrees, falls 1.73 a unit); not once the character falls.
  static constexpr float kSnapSlope = 1.8f;
  // Standing, the foot keeps about 0.01 off the ground (the physics' skin): a gap up to twice that
  // is still standing (at a ramp's foot, say) and is left alone.
  static constexpr float kSnapSlack = 0.02f;
  static constexpr float kSnapFallSpeed = 0.5f;
  // How long before landing a jump may be asked for, in seconds of game time.
  static constexpr double kJumpBuffer = 0.1;
  // Frame times add up in floating point: a wish exactly kJumpBuffer old still counts.
  static constexpr double kTimeSlack = 1e-4;
  /// Game time of the last frame a jump was wanted and not had (-1: none kept).
  double jumpWishAt_ = -1;
  /// The jump input now held has already made a jump.
  bool pressJumped_ = false;
  /// The other character, while this one stands on it, and where it was at the last physics step.
  platform::Ref<platform::GameObject> carrier_;
  platform::Vec3 carrierAt_;
  /// How many characters the door had taken at the last frame, and whether the controls held
  /// since it took the last of them are still held.
  int doorTaken_ = 0;
  bool handOverHeld_ = false;
  float obstacleSide_ = 0;
  platform::Ref<platform::GameObject> obstacleSideOf_;
  // Far beyond any level's size: the revived character lands on its revival point at once.
  static constexpr float kRevivalPull = 5000;

  /// Death in a hazard or a beam: the character stops, hides its glow and plays its death; the
  /// death animation's end calls pDie.
  void deathSequence(DeathCause cause) {
    Self::Die = true;
    killedBy = cause;
    if (sang) sang->setActive(false);
    anim->setEnabled(true);
    anim->setBool("isDie", true);
    Self::canJump = false;
    Self::canMove = false;
    col->setEnabled(false);
    if (audioDie) audioDie->play();
    rb->setVelocity({0, 0.1f});
    rb->setKinematic(true);
  }

  /// A beam's mark kills the character in levels where beams can kill it; elsewhere marks stay
  /// raised and do nothing. Just after a revival marks are dropped: the character has a moment to
  /// step out of a beam.
  void laserCheck() {
    if (!static_cast<Self&>(*this).lasersKill() || !Self::dieLaze) return;
    if (laserSafe) {
      Self::dieLaze = false;
      return;
    }
    static_cast<Self&>(*this).beforeLaserDeath();
    deathSequence(DeathCause::Beam);
    Self::dieLaze = false;
  }

  /// After a revival in a level whose beams can kill, beams kill the character again once 2 s of
  /// game time have passed (a beam still on it then marks it anew).
  platform::Routine hsCanDie() {
    co_await platform::WaitSeconds{2.0f};
    laserSafe = false;
    Self::dieLaze = false;
  }

  /// Revival points are taken only from what stays put: a moving platform, a lift or a gate may
  /// have gone from under the point when the character is revived there (over goo, say).
  static bool staysPut(const platform::Contact& c) {
    const platform::RigidBody* body = c.otherCollider ? c.otherCollider->attachedBody() : nullptr;
    return !body || body->bodyType() == platform::BodyType::Static;
  }

  /// Still going up (faster than a body at rest on a surface ever does).
  bool rising() const { return rb->velocity().y > kRisingSpeed; }
  /// Whether the contact's surface is one to stand on: its normal points up by at least
  /// kStandNormalY (slopes up to 60 degrees).
  static bool standsOn(const platform::Contact& c) { return c.point(0).normal.y >= kStandNormalY; }

  /// Records the contact's object as the side obstacle, and on which side it was met: the whole
  /// terrain is one object, whose position says nothing about where the wall touched is.
  void setObstacle(const platform::Contact& c) {
    ObjCan.reset(c.other);
    const float nx = c.point(0).normal.x;
    obstacleSide_ = nx < -kSideNormalX ? 1 : nx > kSideNormalX ? -1 : 0;
    obstacleSideOf_.reset(c.other);
  }
  /// +1 when the obstacle is to the right, -1 to the left: the side it was met on, or for one set
  /// otherwise (or met head-on from above or below) the side its position lies on.
  float obstacleSide(platform::GameObject& obstacle) const {
    if (obstacleSide_ != 0 && obstacleSideOf_.get() == &obstacle) return obstacleSide_;
    return platform::signOf(obstacle.transform().position().x - transform().position().x);
  }

  /// Standing on the other character, this one goes where it goes: each physics step it moves
  /// sideways as far as the one under it did (a character is not a platform to be parented to:
  /// it leaves play through the door, and what hangs under it would go with it).
  void standOnTheOther(platform::GameObject& other) {
    if (carrier_.get() == &other) return;
    carrier_.reset(&other);
    carrierAt_ = other.transform().position();
  }
  void rideOnTheOther() {
    platform::GameObject* under = carrier_.get();
    if (!under) return;
    const platform::Vec3 at = under->transform().position();
    const float dx = at.x - carrierAt_.x;
    carrierAt_ = at;
    if (!ground || !under->activeInHierarchy()) {
      carrier_.reset();
      return;
    }
    platform::Transform& tf = transform();
    tf.setPosition(tf.position() + platform::Vec3{dx, 0, 0});
  }

  void parentTo(platform::GameObject* other) {
    if (other->tag() != Self::kSafePool) transform().setParent(other);
  }
  void land(const platform::Contact& c) {
    ground = true;
    MoveDirection = c.point(0).normal;
    parentTo(c.other);
  }
  void ride(const platform::Contact& c) {
    MoveDirection = c.point(0).normal;
    parentTo(c.other);
  }
  /// Walking from level ground down a ramp (or from a ramp onto a steeper one), a step along the
  /// old surface leaves the foot in the air over the new one, and the character would hop down the
  /// ramp; a step that ends a little above ground falling away more steeply, in the way it walks,
  /// is put down onto it. Falls and jumps are left alone, and so is a step off a ledge (the ground
  /// is far below) or onto a gentler surface (the contact turns the walk onto it).
  platform::Vec3 stayOnTheGround(platform::Vec3 at, float stepX, float side) {
    if (!ground || rising() || rb->velocity().y < -kSnapFallSpeed) return at;
    const float reach = stepX * kSnapSlope + kSnapSlack;
    const auto hit = terrainUnderFoot(at, reach);
    if (!hit) return at;
    // Only ground that falls away in the walk's direction, and more steeply than the old surface.
    const float falls = side * hit->normal.x;
    if (falls < kSlopeNormalX || falls <= side * MoveDirection.x + kSlopeNormalX) return at;
    // Resting on a surface of normal n, the foot's centre is radius / n.y above it.
    const float gap = hit->distance - footRadius() / hit->normal.y;
    if (gap <= kSnapSlack || gap > reach) return at;
    MoveDirection = hit->normal;
    return {at.x, at.y - gap, at.z};
  }
  /// The terrain (the map's ground, tagged "Ground") straight under the round foot's centre of a
  /// character whose pivot is at `at`, if it is a surface to stand on within `below` of where the
  /// foot would rest on it. The terrain's edges are the only slopes: a corner's rounded contact, a
  /// pool's rim or a box never counts as one.
  std::optional<platform::RaycastHit> terrainUnderFoot(platform::Vec3 at, float below) {
    const auto* foot = dynamic_cast<const platform::RoundFootCollider*>(col.get());
    if (!foot) return std::nullopt;
    const platform::Vec2 centre{at.x + foot->offset.x, at.y + foot->offset.y - foot->size.y / 2 + foot->footRadius};
    auto hit = engine().physics().raycast(centre, {0, -1}, foot->footRadius / kStandNormalY + below);
    if (!hit || hit->object->tag() != "Ground" || hit->normal.y < kStandNormalY) return std::nullopt;
    return hit;
  }
  float footRadius() const {
    const auto* foot = dynamic_cast<const platform::RoundFootCollider*>(col.get());
    return foot ? foot->footRadius : 0;
  }
  /// Standing on a slope, the character does not slide down it (friction cannot hold a 45-degree
  /// ramp): its speed along the surface is set to what the next step's gravity will cancel, so it
  /// stands still, and walking up a ramp does not stall where a slide would grow as fast as the
  /// walk. Level ground is left alone.
  void holdOnSlope() {
    const auto hit = terrainUnderFoot(transform().position(), kSnapSlack);
    if (!hit || std::abs(hit->normal.x) < kSlopeNormalX) return;
    const platform::Vec2 n = hit->normal;
    const platform::Vec2 v = rb->velocity();
    const platform::Vec2 along{n.y, -n.x};
    const platform::Vec2 g = engine().physics().gravity() * rb->gravityScale();
    const float slide = v.x * along.x + v.y * along.y + (g.x * along.x + g.y * along.y) * platform::Time::kPhysicsStep;
    rb->setVelocity({v.x - slide * along.x, v.y - slide * along.y});
  }
};
