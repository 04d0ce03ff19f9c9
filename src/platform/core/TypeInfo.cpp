// SPDX-License-Identifier: MIT
#include "platform/core/TypeInfo.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <nlohmann/json.hpp>

#include "platform/base/JsonRead.h"

namespace platform {

const FieldInfo* TypeInfo::field(std::string_view n) const {
  for (auto& f : fields)
    if (f.name == n) return &f;
  return nullptr;
}

const OperationInfo* TypeInfo::operation(std::string_view n) const {
  for (auto& o : operations)
    if (o.name == n) return &o;
  return nullptr;
}

const TypeInfo* TypeRegistry::find(std::string_view name) const {
  auto it = types_.find(name);
  return it == types_.end() ? nullptr : it->second;
}

namespace jsonread {
bool isNull(const nlohmann::json& j) { return j.is_null(); }
std::size_t listSize(const nlohmann::json& j) {
  if (!j.is_array()) throw std::invalid_argument("expected a list");
  return j.size();
}
const nlohmann::json& item(const nlohmann::json& j, std::size_t i) { return j.at(i); }
std::string text(const nlohmann::json& j, const char* expectation) {
  if (!j.is_string()) throw std::invalid_argument(expectation);
  return j.get<std::string>();
}
std::optional<std::string> textIfAny(const nlohmann::json& j) {
  if (!j.is_string()) return std::nullopt;
  return j.get<std::string>();
}
}  // namespace jsonread

void FieldCodec<bool>::load(bool& m, const nlohmann::json& j, FieldLoadContext&) {
  if (!j.is_boolean()) throw std::invalid_argument("expected true or false");
  m = j.get<bool>();
}
void FieldCodec<int>::load(int& m, const nlohmann::json& j, FieldLoadContext&) {
  // get<int> would wrap a larger number silently.
  const bool fits = j.is_number_unsigned() ? j.get<std::uint64_t>() <= static_cast<std::uint64_t>(INT32_MAX)
                                           : j.is_number_integer() && j.get<std::int64_t>() >= INT32_MIN && j.get<std::int64_t>() <= INT32_MAX;
  if (!fits) throw std::invalid_argument(j.is_number_integer() ? "expected a 32-bit integer" : "expected an integer");
  m = j.get<int>();
}

namespace {
// Every number a component holds may become a position, a size, an angle or a speed: it is held
// to the world's bounds (an infinity or a huge number makes the physics engine abort).
float worldNumber(const nlohmann::json& j, const std::string& expectation) {
  if (!j.is_number()) throw std::invalid_argument(expectation);
  const double d = j.get<double>();
  if (!(std::fabs(d) <= kMaxWorldNumber))
    throw std::invalid_argument(formatNumber(d) + " is outside the world's bounds (-" + formatNumber(kMaxWorldNumber) + " to " +
                                formatNumber(kMaxWorldNumber) + ")");
  return static_cast<float>(d);
}
}  // namespace

void FieldCodec<float>::load(float& m, const nlohmann::json& j, FieldLoadContext&) { m = worldNumber(j, "expected a number"); }
void FieldCodec<std::string>::load(std::string& m, const nlohmann::json& j, FieldLoadContext&) { m = jsonread::text(j, "expected a text"); }

namespace {
void loadFloats(float* out, std::size_t n, const nlohmann::json& j) {
  if (!j.is_array() || j.size() != n) throw std::invalid_argument("expected a list of " + std::to_string(n) + " numbers");
  for (std::size_t i = 0; i < n; ++i) out[i] = worldNumber(j[i], "expected a list of " + std::to_string(n) + " numbers");
}
}  // namespace

void FieldCodec<Vec2>::load(Vec2& m, const nlohmann::json& j, FieldLoadContext&) { loadFloats(&m.x, 2, j); }
void FieldCodec<Vec3>::load(Vec3& m, const nlohmann::json& j, FieldLoadContext&) { loadFloats(&m.x, 3, j); }

void FieldCodec<Color>::load(Color& m, const nlohmann::json& j, FieldLoadContext&) {
  // "#rrggbb" or "#rrggbbaa", as level designers copy them from a paint program.
  if (j.is_string()) {
    const std::string s = j.get<std::string>();
    if ((s.size() == 7 || s.size() == 9) && s[0] == '#') {
      unsigned v[4] = {0, 0, 0, 255};
      bool ok = true;
      for (std::size_t k = 0; k * 2 + 1 < s.size(); ++k) {
        auto r = std::from_chars(s.data() + 1 + k * 2, s.data() + 3 + k * 2, v[k], 16);
        ok = ok && r.ec == std::errc() && r.ptr == s.data() + 3 + k * 2;
      }
      if (ok) {
        m = {static_cast<unsigned char>(v[0]), static_cast<unsigned char>(v[1]), static_cast<unsigned char>(v[2]), static_cast<unsigned char>(v[3])};
        return;
      }
    }
  }
  throw std::invalid_argument("expected a colour \"#rrggbb\" or \"#rrggbbaa\"");
}

int opArgAsInt(const OpArg& a) {
  if (auto* i = std::get_if<int>(&a)) return *i;
  if (auto* f = std::get_if<float>(&a)) return static_cast<int>(*f);
  if (auto* s = std::get_if<std::string>(&a)) {
    int v = 0;
    auto r = std::from_chars(s->data(), s->data() + s->size(), v);
    if (r.ec != std::errc() || r.ptr != s->data() + s->size()) throw std::invalid_argument("argument \"" + *s + "\" is not an integer");
    return v;
  }
  return 0;
}

float opArgAsFloat(const OpArg& a) {
  if (auto* i = std::get_if<int>(&a)) return static_cast<float>(*i);
  if (auto* f = std::get_if<float>(&a)) return *f;
  if (auto* s = std::get_if<std::string>(&a)) {
    try {
      std::size_t used = 0;
      float v = std::stof(*s, &used);
      if (used == s->size()) return v;
    } catch (const std::exception&) {
    }
    throw std::invalid_argument("argument \"" + *s + "\" is not a number");
  }
  return 0;
}

std::string opArgAsString(const OpArg& a) {
  if (auto* i = std::get_if<int>(&a)) return std::to_string(*i);
  if (auto* f = std::get_if<float>(&a)) return std::to_string(*f);
  if (auto* s = std::get_if<std::string>(&a)) return *s;
  return {};
}

}  // namespace platform
