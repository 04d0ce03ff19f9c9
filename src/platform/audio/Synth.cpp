// SPDX-License-Identifier: MIT
#include "platform/audio/Synth.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <initializer_list>
#include <memory>
#include <nlohmann/json.hpp>
#include <sstream>
#include <stdexcept>
#include <system_error>
#include <thread>

#include "platform/base/DataError.h"
#include "platform/base/JsonRead.h"

namespace platform::synth {

namespace {

using nlohmann::json;

constexpr double kPi = 3.14159265358979323846;
constexpr double kMinEdge = 0.001;  // shortest attack and release (s): no note starts or stops with a step
constexpr double kLimitKnee = 0.8;  // the limiter passes levels up to this unchanged
constexpr int kMaxSample = 32766;   // the loudest sample written (the limiter stays below full scale)
constexpr double kMaxSoundSeconds = 60;
constexpr std::size_t kGroups = 4;         // a long sound renders its voices in this many groups at once
constexpr double kParallelWork = 1 << 19;  // voice samples worth starting threads for

class Reader : public JsonReader {
 public:
  using JsonReader::JsonReader;

  /// A field that may be left out: its value, or fallback.
  double optional(const json& obj, const std::string& place, const char* key, double fallback, double lo, double hi) const {
    auto it = obj.find(key);
    return it == obj.end() ? fallback : number(*it, memberPlace(place, key), lo, hi);
  }

  /// Hz as a number or a note name.
  double frequency(const json& v, const std::string& place) const {
    if (v.is_string()) {
      try {
        return noteFrequency(v.get<std::string>());
      } catch (const std::invalid_argument&) {
        fail(place, "'" + v.get<std::string>() + "' is not a note name (such as C4, F#5, Bb3)");
      }
    }
    return number(v, place, 1, 20000);
  }
};

Wave parseWave(const Reader& r, const json& v, const std::string& place) {
  if (v.is_string()) {
    const std::string& s = v.get_ref<const std::string&>();
    if (s == "sine") return Wave::Sine;
    if (s == "square") return Wave::Square;
    if (s == "triangle") return Wave::Triangle;
    if (s == "saw") return Wave::Saw;
    if (s == "noise") return Wave::Noise;
    r.fail(place, "unknown waveform '" + s + "' (sine, square, triangle, saw or noise)");
  }
  r.fail(place, "must be a waveform name");
}

/// The fields a voice and a track share: the timbre.
void parseTimbre(const Reader& r, const json& j, const std::string& place, Voice& v) {
  if (auto it = j.find("wave"); it != j.end()) v.wave = parseWave(r, *it, memberPlace(place, "wave"));
  v.duty = r.optional(j, place, "duty", v.duty, 0.05, 0.95);
  v.volume = r.optional(j, place, "volume", v.volume, 0, 4);
  if (auto it = j.find("envelope"); it != j.end()) {
    const std::string ep = memberPlace(place, "envelope");
    r.requireObject(*it, ep, {"attack", "decay", "sustain", "release"});
    Envelope& e = v.envelope;
    e.attack = r.optional(*it, ep, "attack", e.attack, 0, 10);
    e.decay = r.optional(*it, ep, "decay", e.decay, 0, 10);
    e.sustain = r.optional(*it, ep, "sustain", e.sustain, 0, 1);
    e.release = r.optional(*it, ep, "release", e.release, 0, 10);
  }
  if (auto it = j.find("vibrato"); it != j.end()) {
    const std::string vp = memberPlace(place, "vibrato");
    r.requireObject(*it, vp, {"rate", "depth"});
    v.vibratoRate = r.optional(*it, vp, "rate", 5, 0.1, 50);
    v.vibratoDepth = r.optional(*it, vp, "depth", 0.2, 0, 12);
  }
  v.lowpass = r.optional(j, place, "lowpass", 0, 10, 20000);
  v.lowpassTo = r.optional(j, place, "lowpassTo", 0, 10, 20000);
  if (v.lowpassTo > 0 && v.lowpass == 0) r.fail(memberPlace(place, "lowpassTo"), "needs a 'lowpass' to sweep from");
  v.highpass = r.optional(j, place, "highpass", 0, 10, 20000);
}

Voice parseVoice(const Reader& r, const json& j, const std::string& place) {
  r.requireObject(
      j, place,
      {"wave", "duty", "volume", "envelope", "vibrato", "lowpass", "lowpassTo", "highpass", "start", "duration", "freq", "to", "slideTime"});
  Voice v;
  parseTimbre(r, j, place, v);
  v.start = r.optional(j, place, "start", 0, 0, kMaxSoundSeconds);
  if (!j.contains("duration")) r.fail(memberPlace(place, "duration"), "missing");
  v.duration = r.number(j["duration"], memberPlace(place, "duration"), 0.001, kMaxSoundSeconds);
  if (auto it = j.find("freq"); it != j.end()) v.freq = r.frequency(*it, memberPlace(place, "freq"));
  else if (v.wave == Wave::Noise) v.freq = 0;
  else r.fail(memberPlace(place, "freq"), "missing");
  if (auto it = j.find("to"); it != j.end()) {
    if (v.freq == 0) r.fail(memberPlace(place, "to"), "a slide needs a 'freq' to start from");
    v.to = r.frequency(*it, memberPlace(place, "to"));
  }
  v.slideTime = r.optional(j, place, "slideTime", 0, 0.001, kMaxSoundSeconds);
  return v;
}

struct Token {
  enum Kind { Note, Rest, Hold } kind = Rest;
  std::vector<double> freqs;
};

std::vector<Token> parseNotes(const Reader& r, const json& j, const std::string& place, int octave) {
  std::string text;
  if (j.is_string()) text = j.get<std::string>();
  else if (j.is_array()) {
    for (std::size_t i = 0; i < j.size(); ++i) {
      if (!j[i].is_string()) r.fail(elementPlace(place, i), "must be a string of notes");
      text += j[i].get<std::string>() + " ";
    }
  } else r.fail(place, "must be a string or a list of strings of notes");

  std::vector<Token> tokens;
  std::istringstream in(text);
  std::string word;
  int bar = 1, inBar = 0;
  while (in >> word) {
    if (word == "|") {
      ++bar;
      inBar = 0;
      continue;
    }
    ++inBar;
    const std::string where = "bar " + std::to_string(bar) + ", token " + std::to_string(inBar) + " '" + word + "'";
    Token t;
    if (word == "-") t.kind = Token::Rest;
    else if (word == "~") {
      if (tokens.empty() || tokens.back().kind == Token::Rest) r.fail(place, where + ": '~' holds a note, but none sounds before it");
      t.kind = Token::Hold;
    } else {
      t.kind = Token::Note;
      std::size_t from = 0;
      while (from <= word.size()) {
        const std::size_t plus = std::min(word.find('+', from), word.size());
        try {
          t.freqs.push_back(noteFrequency(word.substr(from, plus - from)) * std::exp2(octave));
        } catch (const std::invalid_argument&) {
          r.fail(place, where + ": not a note (such as C4, F#5, Bb3, chords C4+E4), '-', '~' or '|'");
        }
        from = plus + 1;
      }
    }
    tokens.push_back(std::move(t));
  }
  if (tokens.empty()) r.fail(place, "has no notes");
  return tokens;
}

void parseSequence(const Reader& r, const json& j, const std::string& place, Sound& s) {
  r.requireObject(j, place, {"tempo", "tracks"});
  if (!j.contains("tempo")) r.fail(memberPlace(place, "tempo"), "missing");
  const double beat = 60 / r.number(j["tempo"], memberPlace(place, "tempo"), 20, 400);
  const std::string tp = memberPlace(place, "tracks");
  if (!j.contains("tracks")) r.fail(tp, "missing");
  const json& tracks = j["tracks"];
  if (!tracks.is_array() || tracks.empty()) r.fail(tp, "must be a list of tracks");

  struct Track {
    Voice timbre;
    std::vector<Token> tokens;
    double step = 0.5, gate = 0.9;
    std::string place;
  };
  std::vector<Track> parsed;
  double loopBeats = 0;
  for (std::size_t i = 0; i < tracks.size(); ++i) {
    Track t;
    t.place = elementPlace(tp, i);
    r.requireObject(tracks[i], t.place,
                    {"wave", "duty", "volume", "envelope", "vibrato", "lowpass", "lowpassTo", "highpass", "notes", "step", "gate", "octave"});
    parseTimbre(r, tracks[i], t.place, t.timbre);
    t.step = r.optional(tracks[i], t.place, "step", t.step, 1.0 / 64, 64);
    t.gate = r.optional(tracks[i], t.place, "gate", t.gate, 0.05, 1);
    const double octaveShift = r.optional(tracks[i], t.place, "octave", 0, -4, 4);
    if (octaveShift != std::round(octaveShift)) r.fail(memberPlace(t.place, "octave"), "must be a whole number");
    const int octave = static_cast<int>(octaveShift);
    if (!tracks[i].contains("notes")) r.fail(memberPlace(t.place, "notes"), "missing");
    t.tokens = parseNotes(r, tracks[i]["notes"], memberPlace(t.place, "notes"), octave);
    loopBeats = std::max(loopBeats, t.step * static_cast<double>(t.tokens.size()));
    parsed.push_back(std::move(t));
  }
  s.loop = true;
  s.length = loopBeats * beat;
  if (s.length > kMaxSoundSeconds) r.fail(place, "the loop lasts " + formatNumber(s.length) + " s, more than " + formatNumber(kMaxSoundSeconds));

  unsigned seed = 1;
  for (const Track& t : parsed) {
    const double trackBeats = t.step * static_cast<double>(t.tokens.size());
    const double repeats = loopBeats / trackBeats;
    if (std::fabs(repeats - std::round(repeats)) > 1e-9)
      r.fail(t.place, "lasts " + formatNumber(trackBeats) + " beats, which does not divide the loop's " + formatNumber(loopBeats));
    const double stepSeconds = t.step * beat;
    for (int rep = 0; rep < static_cast<int>(std::lround(repeats)); ++rep) {
      for (std::size_t k = 0; k < t.tokens.size(); ++k) {
        if (t.tokens[k].kind != Token::Note) continue;
        std::size_t steps = 1;
        while (k + steps < t.tokens.size() && t.tokens[k + steps].kind == Token::Hold) ++steps;
        for (double f : t.tokens[k].freqs) {
          Voice v = t.timbre;
          v.freq = f;
          v.start = (rep * trackBeats + static_cast<double>(k) * t.step) * beat;
          v.duration = (static_cast<double>(steps) - 1 + t.gate) * stepSeconds;
          v.seed = seed++;
          s.voices.push_back(v);
        }
      }
    }
  }
}

std::string oneLine(std::string s) {
  std::replace(s.begin(), s.end(), '\n', ' ');
  return s;
}

// ---- Rendering -----------------------------------------------------------------------------

/// The step correction of a band-limited edge at phase p (polyBLEP), dt the phase step per sample.
double blep(double p, double dt) {
  if (p < dt) {
    const double x = p / dt;
    return x + x - x * x - 1;
  }
  if (p > 1 - dt) {
    const double x = (p - 1) / dt;
    return x * x + x + x + 1;
  }
  return 0;
}

struct Noise {
  std::uint32_t state;
  explicit Noise(unsigned seed) : state(seed * 2654435761u + 0x9E3779B9u) {
    if (state == 0) state = 1;
  }
  double next() {
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    return static_cast<double>(state >> 8) / static_cast<double>(1u << 23) - 1;
  }
};

/// The envelope while the note is held (t from its start, before the release).
struct Shape {
  double attack, invAttack, decay, invDecay, sustain;
  // A fall to a lower sustain takes at least minEdge too, so the level never steps.
  Shape(const Envelope& e, double minEdge)
      : attack(std::max(e.attack, minEdge)),
        invAttack(1 / attack),
        decay(e.sustain < 1 ? std::max(e.decay, minEdge) : e.decay),
        invDecay(decay > 0 ? 1 / decay : 0),
        sustain(e.sustain) {}
  double level(double t) const {
    if (t < attack) return t * invAttack;
    t -= attack;
    if (t < decay) {
      const double u = 1 - t * invDecay;
      return sustain + (1 - sustain) * u * u;
    }
    return sustain;
  }
};

/// One-pole low-pass coefficient for a cutoff (kept below the Nyquist frequency).
double lowpassCoefficient(double cutoff, int rate) { return 1 - std::exp(-2 * kPi * std::min(cutoff, 0.45 * rate) / rate); }

/// A table of sin(2π p) for p in [0, 1]; read with linear interpolation its error is below 1e-6,
/// far under one 16-bit step, and it is several times quicker than std::sin.
constexpr int kSineSize = 4096;
const double* sineTable() {
  static const std::vector<double> table = [] {
    std::vector<double> t(kSineSize + 1);
    for (int i = 0; i <= kSineSize; ++i) t[static_cast<std::size_t>(i)] = std::sin(2 * kPi * i / kSineSize);
    return t;
  }();
  return table.data();
}

// Vibrato and filter sweeps change slowly: they are worked out every this many samples.
constexpr std::size_t kControlPeriod = 16;

/// The samples a voice sounds in: from its first, count of them.
struct Span {
  std::size_t first, count;
};

Span voiceSpan(const Voice& v, int rate) {
  const Shape shape(v.envelope, kMinEdge);
  const double release = std::max(v.envelope.release, kMinEdge);
  Span span{static_cast<std::size_t>(std::llround(v.start * rate)), static_cast<std::size_t>(std::llround((v.duration + release) * rate))};
  // A note that has decayed to a zero sustain is silent from there on.
  if (shape.sustain == 0 && shape.attack + shape.decay < v.duration)
    span.count = std::min(span.count, static_cast<std::size_t>(std::ceil((shape.attack + shape.decay) * rate)) + 1);
  return span;
}

/// A sound's samples while it is mixed, held in blocks of 512 KB, so a long sound never asks the
/// allocator for one large piece: glibc maps a large piece of its own and, once one is freed,
/// raises the size it maps from to that piece's (and keeps twice as much free memory in the heap
/// before giving any back), so the tune's one 9 MB mix, freed at start-up, left the game holding
/// about 10 MB more heap for as long as it ran.
class MixBuffer {
 public:
  explicit MixBuffer(std::size_t size = 0) : size_(size), blocks_((size + kBlock - 1) / kBlock) {
    for (auto& block : blocks_) block = std::make_unique<double[]>(kBlock);  // zeroed
  }
  double& operator[](std::size_t i) { return blocks_[i >> kShift][i & (kBlock - 1)]; }
  std::size_t size() const { return size_; }
  /// Keeps the first `size` samples and frees the blocks past them.
  void shrink(std::size_t size) {
    size_ = std::min(size_, size);
    blocks_.resize((size_ + kBlock - 1) / kBlock);
  }

 private:
  static constexpr unsigned kShift = 16;
  static constexpr std::size_t kBlock = std::size_t{1} << kShift;
  std::size_t size_;
  std::vector<std::unique_ptr<double[]>> blocks_;
};

/// Adds a voice into out[place, place + size), where out[place] is the sound's sample `origin`.
/// What falls past the end wraps around to the start when wrap is set, else is dropped.
void renderVoice(const Voice& v, int rate, MixBuffer& out, std::size_t place, std::size_t origin, std::size_t size, bool wrap) {
  const Shape shape(v.envelope, kMinEdge);
  const double release = std::max(v.envelope.release, kMinEdge), invRelease = 1 / release;
  const double releaseLevel = shape.level(v.duration);
  const double* sine = sineTable();
  const Span span = voiceSpan(v, rate);
  const std::size_t first = span.first - origin, count = span.count;
  const double invRate = 1.0 / rate;

  double freq = v.freq;
  const double slideSamples = (v.slideTime > 0 ? v.slideTime : v.duration) * rate;
  const double slideRatio = v.to > 0 ? std::pow(v.to / v.freq, 1 / slideSamples) : 1;
  const double sweepRatio = v.lowpassTo > 0 ? std::pow(v.lowpassTo / v.lowpass, kControlPeriod / (v.duration * rate)) : 1;
  double cutoff = v.lowpass;
  double lpA = v.lowpass > 0 ? lowpassCoefficient(cutoff, rate) : 1;
  const double hpA = v.highpass > 0 ? lowpassCoefficient(v.highpass, rate) : 0;
  double lp1 = 0, lp2 = 0, hpLow = 0;
  double phase = 0, held = 0, vibrato = 1;
  Noise noise(v.seed);

  for (std::size_t i = 0; i < count; ++i) {
    std::size_t at = first + i;
    if (at >= size) {
      if (!wrap) break;
      at %= size;
    }
    const double t = static_cast<double>(i) * invRate;
    if (i % kControlPeriod == 0) {
      if (v.vibratoDepth > 0) vibrato = std::exp2(v.vibratoDepth / 12 * std::sin(2 * kPi * v.vibratoRate * t));
      if (v.lowpassTo > 0 && i > 0 && t < v.duration) {
        cutoff *= sweepRatio;
        lpA = lowpassCoefficient(cutoff, rate);
      }
    }
    const double f = freq * vibrato;
    if (v.to > 0 && static_cast<double>(i) < slideSamples) freq *= slideRatio;
    const double dt = std::min(f * invRate, 0.5);

    double x = 0;
    switch (v.wave) {
      case Wave::Sine: {
        const double pos = phase * kSineSize;
        const auto k = static_cast<std::size_t>(pos);
        x = sine[k] + (sine[k + 1] - sine[k]) * (pos - static_cast<double>(k));
        break;
      }
      case Wave::Triangle: x = phase < 0.25 ? 4 * phase : phase < 0.75 ? 2 - 4 * phase : 4 * phase - 4; break;
      case Wave::Saw: x = 2 * phase - 1 - blep(phase, dt); break;
      case Wave::Square: {
        double p2 = phase + 1 - v.duty;
        if (p2 >= 1) p2 -= 1;
        // Less the mean, so an uneven duty adds no offset that thumps with the envelope.
        x = (phase < v.duty ? 1 : -1) + blep(phase, dt) - blep(p2, dt) - (2 * v.duty - 1);
        break;
      }
      case Wave::Noise:
        if (v.freq == 0 || i == 0) held = noise.next();
        x = held;
        break;
    }
    phase += dt;
    if (phase >= 1) {
      phase -= 1;
      if (v.wave == Wave::Noise && v.freq > 0) held = noise.next();
    }

    if (v.lowpass > 0) {
      lp1 += lpA * (x - lp1);
      lp2 += lpA * (lp1 - lp2);
      x = lp2;
    }
    if (v.highpass > 0) {
      hpLow += hpA * (x - hpLow);
      x -= hpLow;
    }

    double level;
    if (t < v.duration) level = shape.level(t);
    else {
      const double u = 1 - (t - v.duration) * invRelease;
      level = releaseLevel * u * u;
    }
    out[place + at] += x * level * v.volume;
  }
}

/// A feedback delay: echoes at every `time`, each `feedback` times the one before. A loop's
/// echoes run on around it (repeated passes settle the circular feedback). The delay line is
/// worked out as it goes and only its last `time` of samples is kept.
void applyEcho(const Echo& e, int rate, MixBuffer& mix, bool loop) {
  const std::size_t n = mix.size();
  const auto d = static_cast<std::size_t>(std::max<long long>(1, std::llround(e.time * rate)));
  if (e.mix <= 0 || d >= n) return;
  // line(t) = mix(t) + feedback * line(t - d); ring[t % d] holds line(t - d) until it is replaced.
  std::vector<double> ring(d);
  if (loop) {
    int passes = 1;
    for (double left = 1; left > 1e-6 && passes < 50; ++passes) left *= std::pow(e.feedback, static_cast<double>(n) / static_cast<double>(d));
    // Passes run on one after the other, so time t is pass t / n, sample t % n; the line starts as
    // the mix itself: line(t) for t in [-d, 0) is mix(n - d ... n).
    for (std::size_t j = 0; j < d; ++j) ring[j] = mix[n - d + j];
    const std::size_t last = static_cast<std::size_t>(passes - 1) * n;
    for (std::size_t t = 0; t < last + n; ++t) {
      const std::size_t i = t % n;
      double& slot = ring[t % d];
      const double earlier = slot;
      slot = mix[i] + e.feedback * earlier;
      // In the last pass each sample takes the line as it stands d samples before it; the first
      // d take the line's end, which is worked out last.
      if (t >= last && i >= d) mix[i] += e.mix * earlier;
    }
    for (std::size_t i = 0; i < d; ++i) mix[i] += e.mix * ring[(last + n + i - d) % d];
  } else {
    for (std::size_t i = 0; i < n; ++i) {
      double& slot = ring[i % d];
      if (i < d) {
        slot = mix[i];
        continue;
      }
      const double earlier = slot;
      slot = mix[i] + e.feedback * earlier;
      mix[i] += e.mix * earlier;
    }
  }
}

}  // namespace

double noteFrequency(const std::string& note) {
  static const int kSemitone[7] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G from C
  if (note.size() < 2 || note[0] < 'A' || note[0] > 'G') throw std::invalid_argument("not a note: " + note);
  int semitone = kSemitone[note[0] - 'A'];
  std::size_t i = 1;
  if (note[i] == '#') ++semitone, ++i;
  else if (note[i] == 'b') --semitone, ++i;
  if (i + 1 != note.size() || note[i] < '0' || note[i] > '9') throw std::invalid_argument("not a note: " + note);
  const int midi = (note[i] - '0' + 1) * 12 + semitone;
  return 440 * std::exp2((midi - 69) / 12.0);
}

Sound parseSound(const json& j, const std::string& name, const std::string& file) {
  const Reader r(file);
  r.requireObject(j, name, {"voices", "sequence", "peak", "echo"});
  Sound s;
  s.name = name;
  if (auto it = j.find("peak"); it != j.end()) {
    s.normalise = true;
    s.peakDb = r.number(*it, memberPlace(name, "peak"), -60, 0);
  }
  if (auto it = j.find("echo"); it != j.end()) {
    const std::string ep = memberPlace(name, "echo");
    r.requireObject(*it, ep, {"time", "feedback", "mix"});
    if (!it->contains("time")) r.fail(memberPlace(ep, "time"), "missing");
    s.echo.time = r.number((*it)["time"], memberPlace(ep, "time"), 0.01, 2);
    s.echo.feedback = r.optional(*it, ep, "feedback", 0.3, 0, 0.9);
    s.echo.mix = r.optional(*it, ep, "mix", 0.3, 0, 1);
  }
  const bool voices = j.contains("voices"), sequence = j.contains("sequence");
  if (voices == sequence) r.fail(name, "needs either 'voices' or 'sequence'");
  if (sequence) {
    parseSequence(r, j["sequence"], memberPlace(name, "sequence"), s);
    if (s.echo.time >= s.length) r.fail(memberPlace(name, "echo.time"), "must be shorter than the loop");
    return s;
  }
  const json& list = j["voices"];
  const std::string vp = memberPlace(name, "voices");
  if (!list.is_array() || list.empty()) r.fail(vp, "must be a list of voices");
  for (std::size_t i = 0; i < list.size(); ++i) {
    Voice v = parseVoice(r, list[i], elementPlace(vp, i));
    v.seed = static_cast<unsigned>(i + 1);
    s.length = std::max(s.length, v.start + v.duration + std::max(v.envelope.release, kMinEdge));
    s.voices.push_back(v);
  }
  if (s.echo.mix > 0) {
    // Echoes until they fall below -60 dB (at most 3 s of them).
    const double repeats = s.echo.feedback > 0 ? std::ceil(std::log(1e-3) / std::log(s.echo.feedback)) : 1;
    s.length += std::min(repeats * s.echo.time, 3.0);
  }
  if (s.length > kMaxSoundSeconds) r.fail(name, "lasts " + formatNumber(s.length) + " s, more than " + formatNumber(kMaxSoundSeconds));
  return s;
}

Bank parseBank(const json& document, const std::string& file) {
  Bank bank;
  if (!document.is_object()) {
    bank.errors.push_back(DataError(file, "", "must be an object of named sounds").what());
    return bank;
  }
  for (const auto& item : document.items()) {
    try {
      bank.sounds.push_back(parseSound(item.value(), item.key(), file));
    } catch (const DataError& e) {
      bank.errors.push_back(oneLine(e.what()));
    }
  }
  return bank;
}

Bank loadBank(const std::filesystem::path& file) {
  try {
    return parseBank(readJsonFile(file), file.string());
  } catch (const DataError& e) {
    return Bank{{}, {oneLine(e.what())}};
  }
}

std::size_t renderedLength(const Sound& sound, int rate) {
  return static_cast<std::size_t>(std::max<long long>(1, std::llround(sound.length * rate)));
}

namespace {

/// Renders a long sound's voices in groups at once, each on a thread of its own. A group holds
/// voices next to each other in time and the groups are summed in order, so the result does not
/// depend on how many threads started. The groups' stretches lie in one buffer, each no earlier
/// than its place in the sound, and the sum is gathered into the front of that same buffer: a
/// place is read only by the samples at or before it, so it is free once they are summed, and the
/// whole render holds about one copy of the sound instead of the groups beside a separate mix.
MixBuffer renderInGroups(const Sound& sound, int rate, std::size_t n, double work) {
  std::vector<std::size_t> order(sound.voices.size());
  for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
  std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return sound.voices[a].start < sound.voices[b].start; });
  struct Group {
    std::vector<std::size_t> voices;
    std::size_t origin = 0, size = 0;  // the stretch of the sound it covers
    std::size_t at = 0;                // where that stretch lies in the buffer
  };
  std::vector<Group> groups(kGroups);
  double done = 0;
  for (std::size_t i : order) {
    const Span span = voiceSpan(sound.voices[i], rate);
    groups[std::min(kGroups - 1, static_cast<std::size_t>(done * kGroups / work))].voices.push_back(i);
    done += static_cast<double>(span.count);
  }
  std::size_t used = 0;
  for (Group& g : groups) {
    if (g.voices.empty()) continue;
    g.origin = voiceSpan(sound.voices[g.voices.front()], rate).first;
    std::size_t end = 0;
    for (std::size_t i : g.voices) {
      const Span span = voiceSpan(sound.voices[i], rate);
      end = std::max(end, span.first + span.count);
    }
    g.size = end - g.origin;
    g.at = std::max(used, g.origin);
    used = g.at + g.size;
  }
  MixBuffer buffer(std::max(used, n));
  auto renderGroup = [&](const Group& g) {
    for (std::size_t i : g.voices) renderVoice(sound.voices[i], rate, buffer, g.at, g.origin, g.size, false);
  };
  std::vector<std::thread> threads;
  for (std::size_t g = 1; g < kGroups; ++g) {
    if (groups[g].voices.empty()) continue;
    try {
      threads.emplace_back(renderGroup, std::cref(groups[g]));
    } catch (const std::system_error&) {
      renderGroup(groups[g]);
    }
  }
  renderGroup(groups[0]);
  for (std::thread& t : threads) t.join();
  // Sample k sums, group by group, what falls on it: its own time and, in a loop, every time a
  // whole number of loops later (what rang past the end), in that order.
  for (std::size_t k = 0; k < n; ++k) {
    double sum = 0;
    for (const Group& g : groups) {
      for (std::size_t t = k; t < g.origin + g.size; t += n) {
        if (t >= g.origin) sum += buffer[g.at + (t - g.origin)];
        if (!sound.loop) break;
      }
    }
    buffer[k] = sum;
  }
  buffer.shrink(n);
  return buffer;
}

}  // namespace

namespace {

void checkRate(int rate) {
  if (rate < 8000 || rate > 192000) throw std::invalid_argument("sample rate " + std::to_string(rate) + " is outside 8000..192000");
}

}  // namespace

void render(const Sound& sound, int rate, std::int16_t* out) {
  checkRate(rate);
  const std::size_t n = renderedLength(sound, rate);
  double work = 0;
  for (const Voice& v : sound.voices) work += static_cast<double>(voiceSpan(v, rate).count);
  MixBuffer mix;
  if (work < kParallelWork || sound.voices.size() < kGroups) {
    mix = MixBuffer(n);
    for (const Voice& v : sound.voices) renderVoice(v, rate, mix, 0, 0, n, sound.loop);
  } else {
    mix = renderInGroups(sound, rate, n, work);
  }
  if (sound.echo.time > 0) applyEcho(sound.echo, rate, mix, sound.loop);

  double gain = 1;
  if (sound.normalise) {
    double peak = 0;
    for (std::size_t i = 0; i < n; ++i) peak = std::max(peak, std::fabs(mix[i]));
    if (peak > 0) gain = std::pow(10, sound.peakDb / 20) / peak;
  }
  for (std::size_t i = 0; i < n; ++i) {
    double x = mix[i] * gain;
    // Soft limiter: linear up to the knee, then bending smoothly toward (never to) full scale.
    const double a = std::fabs(x);
    if (a > kLimitKnee) {
      const double u = (a - kLimitKnee) / (1 - kLimitKnee);
      x = std::copysign(kLimitKnee + (1 - kLimitKnee) * u / (1 + u), x);
    }
    const long s = std::lround(x * 32767);
    out[i] = static_cast<std::int16_t>(std::clamp<long>(s, -kMaxSample, kMaxSample));
  }
}

std::vector<std::int16_t> render(const Sound& sound, int rate) {
  checkRate(rate);
  std::vector<std::int16_t> out(renderedLength(sound, rate));
  render(sound, rate, out.data());
  return out;
}

}  // namespace platform::synth
