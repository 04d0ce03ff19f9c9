// SPDX-License-Identifier: MIT
#include "app/InputScript.h"

#include <charconv>
#include <climits>
#include <cmath>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace {
using platform::PlatformEvent;

// from_chars skips no spaces and takes no plus sign, and the end test refuses trailing text: "12"
// passes, "12x" and "+12" do not.
bool parseLong(const std::string& s, long& out) {
  auto r = std::from_chars(s.data(), s.data() + s.size(), out);
  return r.ec == std::errc() && r.ptr == s.data() + s.size();
}
// A finite number ("nan", "inf" and overflowing texts are refused: a pointer must be somewhere).
bool parseFloat(const std::string& s, float& out) {
  auto r = std::from_chars(s.data(), s.data() + s.size(), out);
  return r.ec == std::errc() && r.ptr == s.data() + s.size() && std::isfinite(out);
}
}  // namespace

InputScript InputScript::fromFile(const std::string& file) {
  auto in = std::make_unique<std::ifstream>(file, std::ios::binary);
  if (!*in) throw std::runtime_error(file + ":0: cannot open the input file");
  InputScript script;
  script.in_ = std::move(in);
  script.name_ = file;
  script.check();
  return script;
}

InputScript InputScript::fromText(const std::string& text, const std::string& name) {
  InputScript script;
  script.in_ = std::make_unique<std::istringstream>(text);
  script.name_ = name;
  script.check();
  return script;
}

void InputScript::check() {
  std::string line;
  long last = 1;
  std::size_t onFrame = 0;
  for (int lineNo = 1; std::getline(*in_, line); ++lineNo) {
    auto parsed = parseLine(line, name_, lineNo);
    if (!parsed) continue;
    if (parsed->first < last)
      throw std::runtime_error(name_ + ":" + std::to_string(lineNo) + ": frame " + std::to_string(parsed->first) + " comes after frame " +
                               std::to_string(last) + " (frames must not go down)");
    // The engine delivers at most so many a frame; a file asking for more is refused whole.
    onFrame = parsed->first == last ? onFrame + 1 : 1;
    if (onFrame > platform::Engine::kMaxEventsPerFrame)
      throw std::runtime_error(name_ + ":" + std::to_string(lineNo) + ": frame " + std::to_string(parsed->first) + " holds more than " +
                               std::to_string(platform::Engine::kMaxEventsPerFrame) + " events (a frame's limit)");
    last = parsed->first;
    ++count_;
  }
  if (in_->bad()) throw std::runtime_error(name_ + ":0: cannot read the input file");
  in_->clear();
  in_->seekg(0);
}

std::optional<std::pair<long, PlatformEvent>> InputScript::parseLine(std::string line, const std::string& name, int lineNo) {
  // Cut before the split, so no field, not even a host argument, can hold a '#'.
  if (auto hash = line.find('#'); hash != std::string::npos) line.erase(hash);
  std::istringstream words(line);
  std::vector<std::string> w;
  for (std::string s; words >> s;) w.push_back(s);
  if (w.empty()) return std::nullopt;
  // fail throws and does not return, so each conversion below runs only after its test has passed.
  auto fail = [&](const std::string& msg) { throw std::runtime_error(name + ":" + std::to_string(lineNo) + ": " + msg); };
  long frame = 0;
  if (!parseLong(w[0], frame) || frame < 1) fail("the first field must be a frame number from 1 up");
  if (w.size() < 2) fail("missing event after the frame number");
  PlatformEvent e;
  const std::string& kind = w[1];
  using K = PlatformEvent::Kind;
  if (kind == "key") {
    if (w.size() != 4 || (w[2] != "down" && w[2] != "up")) fail("expected: N key down|up CODE");
    long code = 0;
    // The range is tested while the value is still a long, so the cast to int below cannot change
    // it.
    if (!parseLong(w[3], code) || code < 0 || code > INT_MAX) fail("key code must be a whole number");
    e.kind = w[2] == "down" ? K::KeyDown : K::KeyUp;
    e.code = static_cast<int>(code);
  } else if (kind == "pointer") {
    if ((w.size() != 5 && w.size() != 6) || (w[2] != "down" && w[2] != "move" && w[2] != "up")) fail("expected: N pointer down|move|up X Y [FINGER]");
    if (!parseFloat(w[3], e.position.x) || !parseFloat(w[4], e.position.y)) fail("pointer position must be two numbers");
    if (w.size() == 6) {
      long finger = 0;
      if (!parseLong(w[5], finger) || finger < 0 || finger > INT_MAX) fail("finger must be a whole number from 0 up");
      e.finger = static_cast<int>(finger);
    }
    e.kind = w[2] == "down" ? K::PointerDown : w[2] == "move" ? K::PointerMove : K::PointerUp;
  } else if (kind == "press" || kind == "release" || kind == "click") {
    if (w.size() != 3) fail("expected: N " + kind + " PATH (an object path without spaces)");
    e.kind = kind == "press" ? K::Press : kind == "release" ? K::Release : K::Click;
    e.path = w[2];
  } else if (kind == "pause" || kind == "resume") {
    if (w.size() != 2) fail("expected: N " + kind);
    e.kind = kind == "pause" ? K::Pause : K::Resume;
  } else if (kind == "host") {
    if (w.size() < 4) fail("expected: N host OBJECT OPERATION [ARGUMENT]");
    e.kind = K::Host;
    e.object = w[2];
    e.operation = w[3];
    if (w.size() > 4) {
      // The argument is the rest of the line, so it may hold spaces.
      std::string arg = w[4];
      // The words are joined by single spaces, so "a   b" in the file arrives as "a b".
      for (std::size_t i = 5; i < w.size(); ++i) arg += " " + w[i];
      e.argument = arg;
    }
  } else {
    fail("unknown event \"" + kind + "\" (key, pointer, press, release, click, pause, resume, host)");
  }
  return std::make_pair(frame, std::move(e));
}

namespace {
// The shortest text that reads back as the same float.
std::string floatText(float v) {
  char text[32];
  auto r = std::to_chars(text, text + sizeof text, v);
  // to_chars writes no terminating zero, so the string is built up to r.ptr.
  return std::string(text, r.ptr);
}
// Whether a text survives being split into words and joined with single spaces.
bool oneWordRun(const std::string& s) {
  // A '#' would start a comment, and the other characters would be taken as word or line breaks.
  if (s.empty() || s.find_first_of("#\r\n\t\v\f") != std::string::npos) return false;
  return s.front() != ' ' && s.back() != ' ' && s.find("  ") == std::string::npos;
}
}  // namespace

std::optional<std::string> InputScript::formatLine(long frame, const PlatformEvent& e) {
  using K = PlatformEvent::Kind;
  std::string line = std::to_string(frame) + " ";
  switch (e.kind) {
    case K::KeyDown:
    case K::KeyUp: return line + "key " + (e.kind == K::KeyDown ? "down " : "up ") + std::to_string(e.code);
    case K::PointerDown:
    case K::PointerMove:
    case K::PointerUp:
      line += std::string("pointer ") + (e.kind == K::PointerDown ? "down " : e.kind == K::PointerMove ? "move " : "up ");
      return line + floatText(e.position.x) + " " + floatText(e.position.y) + " " + std::to_string(e.finger);
    case K::Press:
    case K::Release:
    case K::Click:
      // A space would split the path into two words, and parseLine takes exactly three words here.
      if (!oneWordRun(e.path) || e.path.find(' ') != std::string::npos) return std::nullopt;
      return line + (e.kind == K::Press ? "press " : e.kind == K::Release ? "release " : "click ") + e.path;
    case K::Pause: return line + "pause";
    case K::Resume: return line + "resume";
    case K::Host:
      // An empty argument is refused since it would read back as no argument at all; a missing one
      // is fine.
      if (!oneWordRun(e.object) || !oneWordRun(e.operation) || e.object.find(' ') != std::string::npos ||
          e.operation.find(' ') != std::string::npos || (e.argument && !oneWordRun(*e.argument)))
        return std::nullopt;
      return line + "host " + e.object + " " + e.operation + (e.argument ? " " + *e.argument : "");
  }
  return std::nullopt;
}

const std::vector<PlatformEvent>& InputScript::eventsOf(long frame) {
  // The returned reference holds its events until another frame is asked for, which refills the
  // same vector.
  if (frame == cachedFrame_) return cached_;
  cachedFrame_ = frame;
  cached_.clear();
  // A default-constructed script has no stream and so yields no events.
  if (!in_) return cached_;
  for (;;) {
    if (!next_) {
      std::string line;
      if (!std::getline(*in_, line)) break;
      next_ = parseLine(line, name_, ++lineNo_);
      if (!next_) continue;
    }
    // Left in next_ for a later call. With events at 5 and 8, asking for 5 returns the first and
    // parks the second; asking then for 9 drops the 8.
    if (next_->first > frame) break;
    if (next_->first == frame) cached_.push_back(std::move(next_->second));
    next_.reset();
  }
  return cached_;
}

namespace {
bool isPointer(const platform::PlatformEvent& e) {
  using K = platform::PlatformEvent::Kind;
  return e.kind == K::PointerDown || e.kind == K::PointerMove || e.kind == K::PointerUp;
}
}  // namespace

void InputScript::post(platform::Engine& engine, long frame, bool withPointers) {
  // A caller that leaves the pointers out can fetch them through pointers() for the same frame, in
  // either order.
  for (auto& e : eventsOf(frame))
    if (withPointers || !isPointer(e)) engine.post(e);
}

std::vector<platform::PlatformEvent> InputScript::pointers(long frame) {
  std::vector<platform::PlatformEvent> out;
  for (auto& e : eventsOf(frame))
    if (isPointer(e)) out.push_back(e);
  return out;
}
