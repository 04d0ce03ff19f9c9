// SPDX-License-Identifier: MIT
#include "platform/base/JsonRead.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <optional>
#include <vector>

#include "platform/base/DataError.h"

namespace platform {

namespace {
using nlohmann::json;

// Builds the document like the library's own parser, but keeps the byte where parsing stopped for
// every kind of failure (the library throws a number overflow without one), limits nesting and
// refuses a key given twice in one object (the library keeps the last one silently).
class DomBuilder {
 public:
  explicit DomBuilder(json& root) : root_(root) {}
  bool null() { return value(nullptr); }
  bool boolean(bool v) { return value(v); }
  bool number_integer(json::number_integer_t v) { return value(v); }
  bool number_unsigned(json::number_unsigned_t v) { return value(v); }
  bool number_float(json::number_float_t v, const json::string_t& /*text*/) { return value(v); }
  bool string(json::string_t& v) { return value(std::move(v)); }
  bool binary(json::binary_t& v) { return value(json::binary(std::move(v))); }
  bool start_object(std::size_t /*size*/) { return enter(json::object()); }
  bool key(json::string_t& k) {
    Level& top = stack_.back();
    auto [it, fresh] = top.node->get_ref<json::object_t&>().emplace(std::move(k), nullptr);
    if (!fresh) {
      duplicate_ = {placeOfTop(), "the key " + quotedKey(it->first) + " is given twice"};
      return false;
    }
    top.slot = &it->second;
    top.key = &it->first;
    return true;
  }
  bool end_object() {
    stack_.pop_back();
    return true;
  }
  bool start_array(std::size_t /*size*/) { return enter(json::array()); }
  bool end_array() {
    stack_.pop_back();
    return true;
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
  std::optional<std::pair<std::string, std::string>> duplicate_;  // place, problem

 private:
  // An open object or list; `slot` is where an object's value for its last key goes.
  struct Level {
    json* node;
    json* slot = nullptr;
    const std::string* key = nullptr;
  };

  // A list's elements are only added to while it is the innermost open value, so the pointer to
  // the element just added stays good while that element is open.
  json* put(json&& v) {
    if (stack_.empty()) {
      root_ = std::move(v);
      return &root_;
    }
    Level& top = stack_.back();
    if (top.node->is_array()) {
      top.node->push_back(std::move(v));
      return &top.node->back();
    }
    *top.slot = std::move(v);
    return top.slot;
  }
  bool value(json&& v) {
    put(std::move(v));
    return true;
  }
  bool enter(json&& v) {
    if (stack_.size() >= static_cast<std::size_t>(kMaxJsonDepth)) {
      tooDeep_ = true;
      return false;
    }
    json* node = put(std::move(v));
    stack_.push_back({node});
    return true;
  }
  // "objects[2].components[0]": the innermost open object, as data errors name places.
  std::string placeOfTop() const {
    std::string place;
    for (std::size_t i = 0; i + 1 < stack_.size(); ++i) {
      const Level& l = stack_[i];
      place = l.node->is_array() ? elementPlace(place, l.node->size() - 1) : memberPlace(place, *l.key);
    }
    return place;
  }

  json& root_;
  std::vector<Level> stack_;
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
  if (builder.duplicate_) throw DataError(file, builder.duplicate_->first, builder.duplicate_->second);
  if (builder.tooDeep_) throw DataError(file, "", "nested more than " + std::to_string(kMaxJsonDepth) + " levels deep");
  throw DataError(file, jsonErrorPlace(text, builder.failedAt_.value_or(0)), "not valid JSON: " + builder.problem_);
}

namespace {
const char* kindOf(mode_t mode) {
  if (S_ISDIR(mode)) return "a folder";
  if (S_ISFIFO(mode)) return "a FIFO";
  if (S_ISCHR(mode)) return "a character device";
  if (S_ISBLK(mode)) return "a block device";
  if (S_ISSOCK(mode)) return "a socket";
  return "not a plain file";
}
}  // namespace

std::optional<std::string> readDataFile(const std::filesystem::path& path, FileReadFault& fault) {
  // O_NONBLOCK: opening a FIFO for reading would otherwise wait for a writer forever.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    fault.absent = errno == ENOENT || errno == ENOTDIR;  // ENOTDIR: a part of the path is a file, so nothing is there
    fault.reason = std::strerror(errno);
    return std::nullopt;
  }
  fault.opened = true;
  struct Closer {
    int fd;
    ~Closer() { ::close(fd); }
  } closer{fd};
  struct stat st {};
  if (::fstat(fd, &st) != 0) {
    fault.reason = std::strerror(errno);
    return std::nullopt;
  }
  if (!S_ISREG(st.st_mode)) {
    fault.reason = std::string("not a regular file: ") + kindOf(st.st_mode);
    return std::nullopt;
  }
  const auto tooLarge = [&] {
    fault.reason = "larger than " + std::to_string(kMaxDataFileBytes) + " bytes";
    return std::nullopt;
  };
  if (static_cast<std::uintmax_t>(st.st_size) > kMaxDataFileBytes) return tooLarge();
  std::string text;
  text.reserve(static_cast<std::size_t>(st.st_size));
  char buf[16384];
  for (;;) {
    const ssize_t n = ::read(fd, buf, sizeof buf);
    if (n > 0) {
      // A file that grows while it is read is still held to the limit.
      if (text.size() + static_cast<std::size_t>(n) > kMaxDataFileBytes) return tooLarge();
      text.append(buf, static_cast<std::size_t>(n));
    } else if (n == 0) {
      return text;
    } else if (errno != EINTR) {
      fault.reason = std::strerror(errno);
      return std::nullopt;
    }
  }
}

json readJsonFile(const std::filesystem::path& path) {
  FileReadFault fault;
  const std::optional<std::string> text = readDataFile(path, fault);
  if (!text) throw DataError(path.string(), "", fault.problem());
  return parseJson(*text, path.string());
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

double JsonReader::bounded(const json& v, const std::string& place, const std::string& what, double limit) const {
  // A double that a float cannot hold becomes an infinity where the game converts it; the limits
  // are far inside a float's range.
  if (!v.is_number() || !std::isfinite(v.get<double>()) || std::fabs(v.get<double>()) > limit)
    fail(place, what + " must be a number from " + formatNumber(-limit) + " to " + formatNumber(limit) + ", not " + previewJson(v));
  return v.get<double>();
}

bool JsonReader::boolean(const json& v, const std::string& place) const {
  if (!v.is_boolean()) fail(place, "must be true or false");
  return v.get<bool>();
}

}  // namespace platform
