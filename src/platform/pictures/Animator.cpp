// SPDX-License-Identifier: MIT
#include "platform/pictures/Animator.h"

#include <nlohmann/json.hpp>

#include "platform/base/DataError.h"
#include "platform/engine/Engine.h"

namespace platform {

void Animator::describe(TypeBuilder<Animator>& t) {
  t.field("controller", [](Animator& a, const nlohmann::json& j, FieldLoadContext& ctx) {
    if (!j.is_string()) throw std::invalid_argument("expected the path of an animator controller file");
    try {
      a.setController(ctx.engine().animatorControllers().get(j.get<std::string>()));
    } catch (const DataError& e) {
      throw std::invalid_argument(e.what());
    }
  });
}

void Animator::setController(std::shared_ptr<const AnimatorController> c) {
  runtime_ = c ? std::make_unique<AnimatorRuntime>(std::move(c)) : nullptr;
}

namespace {
[[noreturn]] void noController(const Animator& a) { throw EmptyReference("animator of \"" + a.gameObject().path() + "\" has no controller"); }
}  // namespace

void Animator::setBool(const std::string& n, bool v) {
  if (!runtime_) noController(*this);
  runtime_->setBool(n, v);
}
bool Animator::getBool(const std::string& n) const { return runtime_ && runtime_->getBool(n); }
void Animator::setFloat(const std::string& n, float v) {
  if (!runtime_) noController(*this);
  runtime_->setFloat(n, v);
}
float Animator::getFloat(const std::string& n) const { return runtime_ ? runtime_->getFloat(n) : 0; }
void Animator::setTrigger(const std::string& n) {
  if (!runtime_) noController(*this);
  runtime_->setTrigger(n);
}
void Animator::play(const std::string& state, int, float normalizedTime) {
  if (!runtime_) noController(*this);
  runtime_->play(state, normalizedTime);
}
const std::string& Animator::currentState() const {
  static const std::string none;
  return runtime_ ? runtime_->currentState() : none;
}
float Animator::stateTime() const { return runtime_ ? runtime_->stateTime() : 0; }

void Animator::advance(float dt) {
  if (!runtime_) return;
  fired_.clear();
  runtime_->advance(dt, fired_);
  const ObjectHandle self = gameObject().handle();
  for (auto& e : fired_) {
    GameObject* o = self.get();
    if (!o) return;
    engine().callOperation(*o, e.operation, e.argument.empty() ? OpArg{} : OpArg{e.argument});
  }
}

}  // namespace platform
