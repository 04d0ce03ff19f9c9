#include "platform/base/JsonRead.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <optional>

#include "platform/base/DataError.h"

namespace platform {

namespace {
using nlohmann::json;

// Builds the document like the library's own parser, but keeps the byte where parsing stopped for
// every kind of failure (the library throws a number overflow without one) and limits nesting.
class DomBuilder {
 public:
  explicit DomBuilder(json& root) : dom_(root, true) {}
  bool null() { return dom_.null(); }
  bool boolean(bool v) { return dom_.boolean(v); }
  bool number_integer(json::number_integer_t v) { return dom_.number_integer(v); }
  bool number_unsigned(json::number_unsigned_t v) { return dom_.number_unsigned(v); }
  bool number_float(json::number_float_t v, const json::string_t& s) { return dom_.number_float(v, s); }
  bool string(json::string_t& v) { return dom_.string(v); }
  bool binary(json::binary_t& v) { return dom_.binary(v); }
  bool start_object(std::size_t n) { return enter() && dom_.start_object(n); }
  bool key(json::string_t& k) { return dom_.key(k); }
  bool end_object() {
    --depth_;
    return dom_.end_object();
  }
  bool start_array(std::size_t n) { return enter() && dom_.start_array(n); }
  bool end_array() {
    --depth_;
    return dom_.end_array();
  }
  bool parse_error(std::size_t position, const std::string& /*lastToken*/, const nlohmann::detail::exception& ex) {
    failedAt_ = position;
    problem_ = ex.what();
    // Drop "[json.exception.parse_error.101] parse error at line 1, column 2: ": the place says it.
    if (auto p = problem_.find("] "); p != std::string::npos) problem_.erase(0, p + 2);
    if (problem_.rfind("parse error", 0) == 0)
      if (auto p = problem_.find(": "); p != std::string::npos) problem_.erase(0, p + 2);
    return false;
  }

  std::optional<std::size_t> failedAt_;
  std::string problem_;
  bool tooDeep_ = false;

 private:
  bool enter() {
    if (++depth_ <= kMaxJsonDepth) return true;
    tooDeep_ = true;
    return false;
  }
  nlohmann::detail::json_sax_dom_parser<json> dom_;
  int depth_ = 0;
};

}  // namespace

std::string jsonErrorPlace(const std::string& text, std::size_t failedByte) {
  const std::size_t at = std::min<std::size_t>(failedByte == 0 ? 0 : failedByte - 1, text.size());
  int line = 1, col = 1;
  for (std::size_t i = 0; i < at; ++i) {
    if (text[i] == '\n') {
      ++line;
      col = 1;
    } else {
      ++col;
    }
  }
  return "line " + std::to_string(line) + " column " + std::to_string(col);
}

json parseJson(const std::string& text, const std::string& file) {
  json root;
  DomBuilder builder(root);
  bool ok = false;
  try {
    ok = json::sax_parse(text, &builder);
  } catch (const json::exception& e) {
    // Everything the parser can report goes through parse_error; this is a last guard.
    throw DataError(file, "", std::string("not valid JSON: ") + e.what());
  }
  if (ok) return root;
  if (builder.tooDeep_) throw DataError(file, "", "nested more than " + std::to_string(kMaxJsonDepth) + " levels deep");
  throw DataError(file, jsonErrorPlace(text, builder.failedAt_.value_or(0)), "not valid JSON: " + builder.problem_);
}

json readJsonFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw DataError(path.string(), "", std::string("cannot open the file (") + std::strerror(errno) + ")");
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) throw DataError(path.string(), "", "cannot read the file");
  return parseJson(text, path.string());
}

std::string memberPlace(const std::string& place, std::string_view key) { return place.empty() ? std::string(key) : place + "." + std::string(key); }

std::string elementPlace(const std::string& place, std::size_t index) { return place + "[" + std::to_string(index) + "]"; }

std::string formatNumber(double v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%g", v);
  return buf;
}

std::string previewJson(const json& v) {
  std::string s = v.dump(-1, ' ', true, json::error_handler_t::replace);
  if (s.size() > 40) s = s.substr(0, 37) + "...";
  return s;
}

std::string quotedKey(const std::string& key) { return previewJson(json(key)); }

void JsonReader::fail(const std::string& place, const std::string& problem) const { throw DataError(file_, place, problem); }

void JsonReader::rejectUnknownKeys(const json& v, const std::string& place, std::initializer_list<std::string_view> allowed) const {
  if (v.is_object()) {
    // The map itself: the generic item walk costs more, and every built object comes here.
    for (const auto& [key, value] : v.get_ref<const json::object_t&>())
      if (std::find(allowed.begin(), allowed.end(), key) == allowed.end()) fail(place, "unknown key " + quotedKey(key));
    return;
  }
  for (const auto& item : v.items())
    if (std::find(allowed.begin(), allowed.end(), item.key()) == allowed.end()) fail(place, "unknown key " + quotedKey(item.key()));
}

void JsonReader::requireObject(const json& v, const std::string& place, std::initializer_list<std::string_view> allowed) const {
  if (!v.is_object()) fail(place, "must be an object");
  rejectUnknownKeys(v, place, allowed);
}

const json& JsonReader::required(const json& obj, const std::string& place, const char* key) const {
  auto it = obj.find(key);
  if (it == obj.end()) fail(place, std::string("missing \"") + key + "\"");
  return *it;
}

std::string JsonReader::text(const json& v, const std::string& place) const {
  if (!v.is_string() || v.get_ref<const std::string&>().empty()) fail(place, "must be a non-empty string");
  return v.get<std::string>();
}

double JsonReader::number(const json& v, const std::string& place) const {
  if (!v.is_number() || !std::isfinite(v.get<double>())) fail(place, "must be a number");
  return v.get<double>();
}

double JsonReader::number(const json& v, const std::string& place, double lo, double hi) const {
  const double d = number(v, place);
  if (d < lo || d > hi) fail(place, formatNumber(d) + " is outside " + formatNumber(lo) + ".." + formatNumber(hi));
  return d;
}

bool JsonReader::boolean(const json& v, const std::string& place) const {
  if (!v.is_boolean()) fail(place, "must be true or false");
  return v.get<bool>();
}

}  // namespace platform
