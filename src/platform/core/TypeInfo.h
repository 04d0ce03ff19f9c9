// SPDX-License-Identifier: MIT
#pragma once
#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

#include "platform/base/Math.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

namespace platform {

class Animator;

/// The optional argument of a named operation: none, an integer, a number or a text.
using OpArg = std::variant<std::monostate, int, float, std::string>;

/// What a field loader may ask of the scene loader while it reads a value.
class FieldLoadContext {
 public:
  virtual ~FieldLoadContext() = default;
  /// The engine the scene is loaded into (for assets such as animator controllers and prefabs).
  virtual Engine& engine() = 0;
  /// Queues a reference to be resolved once the whole tree is built; assign receives the object
  /// (nullptr for JSON null) and throws std::invalid_argument to report a mismatch.
  /// `slot` is the field written, so that a later load of the same field can drop the queued write.
  virtual void deferReference(const void* slot, const std::string& path, std::function<void(GameObject*)> assign) = 0;
  /// Queues an empty reference (JSON null) in the same order, so that a later null (an override)
  /// replaces an earlier path (the template's) and not the other way round.
  virtual void deferNoReference(const void* slot, std::function<void(GameObject*)> assign) = 0;
  /// Drops the queued writes into [begin, end): a list field is being loaded again (an override of
  /// a template's list), and its old elements go away.
  virtual void dropDeferred(const void* begin, const void* end) = 0;
};

/// A designer field: read from scene data, written to the dump.
struct FieldInfo {
  std::string name;
  std::function<void(Component&, const nlohmann::json&, FieldLoadContext&)> load;  ///< throws std::invalid_argument
};

/// A public operation reachable by name from scenes, UI buttons, animation events and the host.
struct OperationInfo {
  std::string name;
  std::function<void(Component&, const OpArg&)> call;
};

/// A rule a loaded component must meet (a designer reference that must be set, …): returns the
/// problem ("Rope: required reference is not set"), or an empty text when the component is fine.
using ComponentCheck = std::function<std::string(const Component&)>;

/// A registered component type.
struct TypeInfo {
  std::string name;
  std::function<std::unique_ptr<Component>()> create;
  std::vector<FieldInfo> fields;
  std::vector<OperationInfo> operations;
  /// Checked by the scene loader once every reference of a scene is resolved.
  std::vector<ComponentCheck> checks;
  /// The per-frame moments whose hooks the class overrides (Moment bits); the frame loop calls
  /// only those.
  unsigned moments = ~0u;
  /// The contact hooks the class overrides (contactHookBit bits); the physics dispatch calls only
  /// those.
  unsigned contactHooks = ~0u;
  /// Whether the class is an Animator (the scene keeps a list of those for the animator pass).
  bool animator = false;
  const FieldInfo* field(std::string_view n) const;
  const OperationInfo* operation(std::string_view n) const;
};

/// Small readers of JSON values, kept out of line so that headers need only json_fwd.hpp.
/// Each throws std::invalid_argument with the expectation when the value does not fit.
namespace jsonread {
bool isNull(const nlohmann::json& j);
/// The number of elements of a list.
std::size_t listSize(const nlohmann::json& j);
const nlohmann::json& item(const nlohmann::json& j, std::size_t i);
std::string text(const nlohmann::json& j, const char* expectation);
/// The text, or nothing when the value is not a text.
std::optional<std::string> textIfAny(const nlohmann::json& j);
}  // namespace jsonread

/// Reads one JSON value into a field of type M; specialised per supported field type.
template <class M, class Enable = void>
struct FieldCodec;

template <>
struct FieldCodec<bool> {
  static void load(bool& m, const nlohmann::json& j, FieldLoadContext&);
};
template <>
struct FieldCodec<int> {
  static void load(int& m, const nlohmann::json& j, FieldLoadContext&);
};
template <>
struct FieldCodec<float> {
  static void load(float& m, const nlohmann::json& j, FieldLoadContext&);
};
template <>
struct FieldCodec<std::string> {
  static void load(std::string& m, const nlohmann::json& j, FieldLoadContext&);
};
template <>
struct FieldCodec<Vec2> {
  static void load(Vec2& m, const nlohmann::json& j, FieldLoadContext&);
};
template <>
struct FieldCodec<Vec3> {
  static void load(Vec3& m, const nlohmann::json& j, FieldLoadContext&);
};
template <>
struct FieldCodec<Color> {
  static void load(Color& m, const nlohmann::json& j, FieldLoadContext&);
};
template <class E>
struct FieldCodec<std::vector<E>> {
  static void load(std::vector<E>& m, const nlohmann::json& j, FieldLoadContext& ctx) {
    const std::size_t n = jsonread::listSize(j);
    ctx.dropDeferred(m.data(), m.data() + m.capacity());
    m.clear();
    m.reserve(n);
    for (std::size_t i = 0; i < n; ++i) {
      m.emplace_back();
      FieldCodec<E>::load(m.back(), jsonread::item(j, i), ctx);
    }
  }
};
template <class T>
struct FieldCodec<Ref<T>> {
  static void load(Ref<T>& m, const nlohmann::json& j, FieldLoadContext& ctx) {
    // Resolved once the whole tree is built; the field's address is stable by then (lists
    // reserve their size before loading elements).
    Ref<T>* slot = &m;
    if (jsonread::isNull(j)) {
      m.reset();
      ctx.deferNoReference(slot, [slot](GameObject*) { slot->reset(); });
      return;
    }
    ctx.deferReference(slot, jsonread::text(j, "expected an object path (text) or null"), [slot](GameObject* o) {
      if (!o) {
        slot->reset();
        return;
      }
      if constexpr (std::is_same_v<T, GameObject>) {
        slot->reset(o);
      } else {
        T* c = o->getComponent<T>();
        if (!c) throw std::invalid_argument("object \"" + o->path() + "\" has no " + T::kTypeName);
        slot->reset(c);
      }
    });
  }
};

/// Builds a TypeInfo; each registered class fills it in its static describe().
template <class T>
class TypeBuilder {
 public:
  explicit TypeBuilder(TypeInfo& info) : info_(info) {}

  /// A designer field stored in a member of a supported type.
  template <class M, class C>
  TypeBuilder& field(const char* name, M C::*member) {
    info_.fields.push_back(
        {name, [member](Component& c, const nlohmann::json& j, FieldLoadContext& ctx) { FieldCodec<M>::load(static_cast<T&>(c).*member, j, ctx); }});
    return *this;
  }
  /// A designer field with its own loader.
  TypeBuilder& field(const char* name, std::function<void(T&, const nlohmann::json&, FieldLoadContext&)> load) {
    info_.fields.push_back({name, [load](Component& c, const nlohmann::json& j, FieldLoadContext& ctx) { load(static_cast<T&>(c), j, ctx); }});
    return *this;
  }
  /// A designer field holding one of a fixed set of names.
  template <class E, class C>
  TypeBuilder& enumField(const char* name, E C::*member, std::vector<std::pair<std::string, E>> names) {
    info_.fields.push_back({name, [member, names](Component& c, const nlohmann::json& j, FieldLoadContext&) {
                              if (auto given = jsonread::textIfAny(j))
                                for (auto& [n, v] : names)
                                  if (n == *given) {
                                    static_cast<T&>(c).*member = v;
                                    return;
                                  }
                              std::string all;
                              for (auto& [n, v] : names) all += (all.empty() ? "" : ", ") + n;
                              throw std::invalid_argument("expected one of " + all);
                            }});
    return *this;
  }
  /// A reference field that must be set: a scene leaving it empty is refused at load.
  template <class R, class C>
  TypeBuilder& required(const char* name, Ref<R> C::*member) {
    const std::string n = name;
    info_.checks.push_back([member, n](const Component& c) -> std::string { return (static_cast<const T&>(c).*member) ? "" : missingReference(n); });
    return *this;
  }
  /// A rule of its own: fn returns the problem, or "" when the component is fine.
  TypeBuilder& check(std::function<std::string(const T&)> fn) {
    info_.checks.push_back([fn](const Component& c) { return fn(static_cast<const T&>(c)); });
    return *this;
  }
  /// The problem text for a required reference field that is empty.
  static std::string missingReference(const std::string& field) { return field + ": required reference is not set"; }

  /// A public operation without an argument.
  template <class C>
  TypeBuilder& op(const char* name, void (C::*fn)()) {
    info_.operations.push_back({name, [fn](Component& c, const OpArg&) { (static_cast<T&>(c).*fn)(); }});
    return *this;
  }
  /// A public operation with an integer argument.
  template <class C>
  TypeBuilder& op(const char* name, void (C::*fn)(int)) {
    info_.operations.push_back({name, [fn](Component& c, const OpArg& a) { (static_cast<T&>(c).*fn)(argAsInt(a)); }});
    return *this;
  }
  /// A public operation with a number argument.
  template <class C>
  TypeBuilder& op(const char* name, void (C::*fn)(float)) {
    info_.operations.push_back({name, [fn](Component& c, const OpArg& a) { (static_cast<T&>(c).*fn)(argAsFloat(a)); }});
    return *this;
  }
  /// A public operation with a text argument.
  template <class C>
  TypeBuilder& op(const char* name, void (C::*fn)(const std::string&)) {
    info_.operations.push_back({name, [fn](Component& c, const OpArg& a) { (static_cast<T&>(c).*fn)(argAsString(a)); }});
    return *this;
  }
  /// A public operation with its own adapter.
  TypeBuilder& op(const char* name, std::function<void(T&, const OpArg&)> fn) {
    info_.operations.push_back({name, [fn](Component& c, const OpArg& a) { fn(static_cast<T&>(c), a); }});
    return *this;
  }

  static int argAsInt(const OpArg& a);
  static float argAsFloat(const OpArg& a);
  static std::string argAsString(const OpArg& a);

 private:
  TypeInfo& info_;
};

int opArgAsInt(const OpArg& a);
float opArgAsFloat(const OpArg& a);
std::string opArgAsString(const OpArg& a);
template <class T>
int TypeBuilder<T>::argAsInt(const OpArg& a) {
  return opArgAsInt(a);
}
template <class T>
float TypeBuilder<T>::argAsFloat(const OpArg& a) {
  return opArgAsFloat(a);
}
template <class T>
std::string TypeBuilder<T>::argAsString(const OpArg& a) {
  return opArgAsString(a);
}

/// The TypeInfo of T, built once from T::describe.
template <class T>
const TypeInfo& typeInfoOf() {
  static const TypeInfo info = [] {
    TypeInfo i;
    i.name = T::kTypeName;
    i.moments = overriddenMoments<T>();
    i.contactHooks = overriddenContactHooks<T>();
    i.animator = std::is_base_of_v<Animator, T>;
    if constexpr (std::is_default_constructible_v<T> && !std::is_abstract_v<T>) i.create = [] { return std::unique_ptr<Component>(new T()); };
    TypeBuilder<T> b(i);
    T::describe(b);
    return i;
  }();
  return info;
}

/// Component types by name, for the scene loader.
class TypeRegistry {
 public:
  /// Makes T creatable by its type name in scene files.
  template <class T>
  void add() {
    const TypeInfo& i = typeInfoOf<T>();
    types_[i.name] = &i;
  }
  const TypeInfo* find(std::string_view name) const;
  const std::map<std::string, const TypeInfo*, std::less<>>& all() const { return types_; }

 private:
  std::map<std::string, const TypeInfo*, std::less<>> types_;
};

}  // namespace platform

/// Declares a registered component type: its name, its TypeInfo and its describe() hook.
#define EF_COMPONENT(T)                                                                         \
 public:                                                                                        \
  static constexpr const char* kTypeName = #T;                                                  \
  const ::platform::TypeInfo& typeInfo() const override { return ::platform::typeInfoOf<T>(); } \
  static void describe(::platform::TypeBuilder<T>& t);                                          \
                                                                                                \
 private:
