// SPDX-License-Identifier: MIT
// The synthesizer (sound descriptions rendered to PCM), the shipped sound file, and the mixer
// chunks the SDL output makes from it.
#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <numbers>
#include <set>
#include <string>
#include <vector>

#include "platform/audio/Synth.h"
#include "platform/backend/sdl/SdlAudio.h"
#include "platform/base/DataError.h"
#include "platform/base/Log.h"
#include "support/TempDir.h"

using namespace platform;
using nlohmann::json;
namespace fs = std::filesystem;

namespace {

constexpr int kRate = 44100;
// The largest positive 16-bit sample. Levels below are fractions of it, so 0.5 * kFull is half of
// full scale.
constexpr double kFull = 32767;

// The sound is named "s" in "test.json", which is why the messages expected from bad descriptions
// start with those two names. A bad description throws DataError out of here.
synth::Sound sound(const std::string& text) { return synth::parseSound(json::parse(text), "s", "test.json"); }

// Rounds to the nearest sample instead of truncating, so a product that lands a hair under a whole
// number does not lose a sample: 0.151 s at 44100 is 6659.1, hence 6659.
std::size_t at(double seconds, int rate = kRate) { return static_cast<std::size_t>(std::llround(seconds * rate)); }

// The range is half open and cut to the buffer's length, so the default end means "to the last
// sample"; an empty range gives 0, the same as silence.
int peakOf(const std::vector<std::int16_t>& x, std::size_t from = 0, std::size_t to = SIZE_MAX) {
  int peak = 0;
  for (std::size_t i = from; i < std::min(to, x.size()); ++i) peak = std::max(peak, std::abs(static_cast<int>(x[i])));
  return peak;
}

// The subtraction is done in int, so a swing from one end of the 16-bit range to the other does
// not overflow. Fewer than two samples give 0.
int largestStep(const std::vector<std::int16_t>& x) {
  int step = 0;
  for (std::size_t i = 1; i < x.size(); ++i) step = std::max(step, std::abs(x[i] - x[i - 1]));
  return step;
}

/// The frequency in [from, to) seconds, from the times of rising zero crossings.
double frequencyOf(const std::vector<std::int16_t>& x, double from, double to, int rate = kRate) {
  // Negative means no crossing seen yet; real crossing times are never negative.
  double first = -1, last = -1;
  int crossings = 0;
  for (std::size_t i = at(from, rate); i + 1 < std::min(at(to, rate), x.size()); ++i) {
    if (x[i] < 0 && x[i + 1] >= 0) {
      // A straight line between the two samples places the crossing between them: -100 followed by
      // 300 crosses a quarter of the way, at i + 0.25. The divisor cannot be zero, since the first
      // sample is below zero and the second is not.
      const double t = static_cast<double>(i) + -x[i] / static_cast<double>(x[i + 1] - x[i]);
      if (first < 0) first = t;
      last = t;
      ++crossings;
    }
  }
  // N crossings span N - 1 periods: 11 of them over 1000 samples at 44100 give 10 * 44100 / 1000 =
  // 441 Hz. Fewer than two span no period and give 0, which also avoids dividing by zero.
  return crossings < 2 ? 0 : (crossings - 1) * rate / (last - first);
}

// The share of neighbouring samples that differ in sign, with zero counted as positive. It serves
// as a rough measure of brightness and needs a buffer that is not empty, as it divides by the
// size.
double zeroCrossingRate(const std::vector<std::int16_t>& x) {
  int crossings = 0;
  for (std::size_t i = 1; i < x.size(); ++i) crossings += (x[i - 1] < 0) != (x[i] < 0);
  return crossings / static_cast<double>(x.size());
}

// Takes the inside of one voice's JSON object, without its braces, so callers must quote the keys
// and string values themselves.
std::string voice(const std::string& fields) { return R"({"voices": [{)" + fields + "}]}"; }

// ---- Rendering -------------------------------------------------------------------------------

TEST(Synth, RendersItsVoicesLengthAtTheRateWithSilenceBetween) {
  const synth::Sound s = sound(R"({"voices": [
      {"duration": 0.1, "freq": 440, "envelope": {"release": 0.02}},
      {"start": 0.4, "duration": 0.1, "freq": 660, "envelope": {"release": 0.02}}]})");
  for (int rate : {8000, 22050, 44100, 48000}) {
    SCOPED_TRACE(rate);
    const auto x = synth::render(s, rate);
    // The release comes after the duration: the second voice ends at 0.4 + 0.1 + 0.02 = 0.52 s,
    // which is 4160 samples at 8000.
    ASSERT_EQ(x.size(), at(0.52, rate));
    EXPECT_EQ(synth::renderedLength(s, rate), x.size());
    // The first voice has died away at 0.12 s; starting a millisecond later leaves room for
    // rounding at every rate.
    EXPECT_EQ(peakOf(x, at(0.121, rate), at(0.4, rate)), 0) << "between the notes";
    // Sustained at the voice volume (0.5 by default) while held.
    EXPECT_NEAR(peakOf(x, 0, at(0.1, rate)), 0.5 * kFull, 0.01 * kFull);
    EXPECT_NEAR(peakOf(x, at(0.4, rate), at(0.5, rate)), 0.5 * kFull, 0.01 * kFull);
  }
}

TEST(Synth, EveryWaveformSoundsAtTheFrequencyOfItsNote) {
  struct Case {
    const char* wave;
    const char* freq;
    double hz;
  } cases[] = {
      {"sine", "\"A4\"", 440}, {"sine", "\"C4\"", 261.626}, {"sine", "\"F#5\"", 739.989}, {"sine", "\"Bb3\"", 233.082},  {"sine", "\"C7\"", 2093.005},
      {"sine", "1000", 1000},  {"triangle", "\"A2\"", 110}, {"saw", "\"E3\"", 164.814},   {"square", "\"G4\"", 391.995},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.wave) + " " + c.freq);
    const auto x = synth::render(sound(voice(std::string(R"("wave": ")") + c.wave + R"(", "duration": 0.5, "freq": )" + c.freq)), kRate);
    // The window leaves out 50 ms at both ends, clear of the attack and release. The tolerance is
    // a thousandth, 0.44 Hz at A4, while the next semitone is about 26 Hz away.
    EXPECT_NEAR(frequencyOf(x, 0.05, 0.45), c.hz, c.hz * 1e-3);
  }
  // A square of uneven duty still has one rising edge a period, and no offset (which would thump
  // as the envelope moves it).
  const auto x = synth::render(sound(voice(R"("wave": "square", "duty": 0.2, "duration": 0.5, "freq": 300)")), kRate);
  EXPECT_NEAR(frequencyOf(x, 0.05, 0.45), 300, 0.3);
  // A square that is high for 0.2 of its period and low for 0.8 would average -0.6 of its level if
  // it were not centred. Summing whole periods makes the wave itself cancel, so only an offset is
  // left.
  double sum = 0;
  for (std::size_t i = at(0.1); i < at(0.4); ++i) sum += x[i];  // 90 whole periods
  EXPECT_NEAR(sum / static_cast<double>(at(0.4) - at(0.1)), 0, 0.01 * kFull);
}

TEST(Synth, SlidesAreExponentialAndEndAtTheirEndFrequency) {
  const auto whole = synth::render(sound(voice(R"("duration": 0.5, "freq": 200, "to": 800)")), kRate);
  // The square root of 200 * 800 is 400; a slide in equal steps of Hz would be at 500 here.
  EXPECT_NEAR(frequencyOf(whole, 0.245, 0.255), 400, 4) << "halfway is the geometric mean";
  // The last 5 ms still slide, from about 789 Hz to 800, so the average sits a little below the
  // end frequency and the tolerance has to take that in.
  EXPECT_NEAR(frequencyOf(whole, 0.495, 0.5), 800, 8);

  const auto quick = synth::render(sound(voice(R"("duration": 0.5, "freq": "A3", "to": "A5", "slideTime": 0.1)")), kRate);
  EXPECT_NEAR(frequencyOf(quick, 0.12, 0.5), 880, 0.9) << "held at the end frequency after the slide";
}

TEST(Synth, NotesStartAndEndAtZeroWithoutAStep) {
  // Even with no attack or release asked for, the level ramps over at least a millisecond.
  const int ramp = static_cast<int>(0.001 * kRate);
  for (const char* wave : {"sine", "square", "saw", "triangle", "noise"}) {
    SCOPED_TRACE(wave);
    const auto x = synth::render(sound(voice(std::string(R"("wave": ")") + wave +
                                             R"(", "start": 0.05, "duration": 0.1, "freq": 300, "volume": 1,
                                                 "envelope": {"attack": 0, "release": 0})")),
                                 kRate);
    // The voice starts at 0.05 s, so the samples before this index are silence, and the note's own
    // first sample has to be zero as well.
    const std::size_t first = at(0.05);
    // 0.05 + 0.1 + 0.001: the last millisecond is the shortest release, added although the
    // description asks for 0.
    ASSERT_EQ(x.size(), at(0.151));
    EXPECT_EQ(peakOf(x, 0, first + 1), 0);
    for (int i = 0; i < ramp; ++i) {
      // The bound rises in a straight line with a tenth to spare: the first sample may reach 1.1 /
      // 44 of full scale, about 819, and the 44th 1.1 times full scale. The same bound is applied
      // backwards from the last sample.
      const double bound = 1.1 * kFull * (i + 1) / ramp;
      EXPECT_LE(std::abs(x[first + static_cast<std::size_t>(i)]), bound) << "attack, sample " << i;
      EXPECT_LE(std::abs(x[x.size() - 1 - static_cast<std::size_t>(i)]), bound) << "release, sample " << i << " from the end";
    }
    // Silence would satisfy the bounds above, so the note must also be heard.
    EXPECT_GT(peakOf(x), 0.5 * kFull);
  }
  // Nor does a fall to a zero sustain with no decay asked for: it takes a millisecond too.
  const auto x =
      synth::render(sound(voice(R"("duration": 0.1, "freq": 300, "volume": 1, "envelope": {"attack": 0, "decay": 0, "sustain": 0})")), kRate);
  // A 300 Hz sine at full volume moves at most 2 * pi * 300 / 44100 = 0.043 of full scale a
  // sample, and a ramp of 44 samples adds 1/44 = 0.023. An instant fall to the sustain level could
  // far exceed that sum.
  EXPECT_LE(largestStep(x), 1.1 * kFull * (2 * std::numbers::pi * 300 / kRate + 1.0 / ramp));
  EXPECT_GT(peakOf(x), 0.5 * kFull);
}

TEST(Synth, PeakScalesTheSoundToItsLevel) {
  // The same voices are mixed very quietly, normally and far too loudly; the stated peak alone
  // must decide the result.
  for (const char* volume : {"0.05", "0.5", "3"}) {
    for (double peak : {-6.0, -12.0, -20.0}) {
      SCOPED_TRACE(std::string(volume) + " at " + std::to_string(peak));
      const synth::Sound s = sound(R"({"peak": )" + std::to_string(peak) + R"(, "voices": [
          {"wave": "saw", "duration": 0.2, "freq": 220, "volume": )" +
                                   volume + R"(},
          {"wave": "noise", "duration": 0.1, "volume": )" +
                                   volume + "}]}");
      // Decibels below full scale: -6 gives 10^(-0.3) = 0.501, a peak near 16422, and -20 gives a
      // tenth, near 3277. One unit is left for rounding.
      EXPECT_NEAR(peakOf(synth::render(s, kRate)), std::pow(10, peak / 20) * kFull, 1.0);
    }
  }
}

TEST(Synth, AnOverloadedMixBendsBelowFullScaleInsteadOfClipping) {
  // A single sine at twice full scale, several voices that add up to more than full scale, and one
  // whose requested peak of 0 dB is full scale itself.
  const char* loud[] = {
      R"({"voices": [{"duration": 0.2, "freq": 100, "volume": 2}]})",
      R"({"voices": [{"wave": "square", "duration": 0.2, "freq": 100, "volume": 1},
                     {"wave": "square", "duration": 0.2, "freq": 150, "volume": 1},
                     {"wave": "saw", "duration": 0.2, "freq": 201, "volume": 1},
                     {"wave": "noise", "duration": 0.2, "volume": 4}]})",
      R"({"voices": [{"duration": 0.2, "freq": 100, "volume": 4}], "peak": 0})",
  };
  for (const char* text : loud) {
    SCOPED_TRACE(text);
    const auto x = synth::render(sound(text), kRate);
    // Strictly below, so not even one sample may sit at the limit. The lower bound next to it
    // rejects a renderer that avoids clipping by turning the whole sound down.
    EXPECT_LT(peakOf(x), kFull);
    EXPECT_GT(peakOf(x), 0.85 * kFull);
  }
  // A sine at twice full scale: unchanged below the knee, still rising (no flat top, no wrap)
  // nearly all the way to its crest.
  const auto x = synth::render(sound(loud[0]), kRate);
  // A period is 441 samples, so the crest comes about 110 samples after the rising zero. The loop
  // below stops at 8/10 of that, sample 88, because the curve is too flat near the crest for each
  // 16-bit sample to differ from the last.
  const std::size_t quarter = kRate / 100 / 4, from = at(0.1);  // 100 Hz: a rising zero at 0.1 s
  // Eleven samples in, the sine stands at 2 * 0.156 = 0.31 of full scale, about 10229, low enough
  // to pass through unbent.
  EXPECT_NEAR(x[from + 11], 2 * std::sin(2 * std::numbers::pi * 11 / 441) * kFull, 2);
  // At sample 88 the unbent sine would be 1.9 times full scale, so most of this climb lies in the
  // bent part. A clipped top would give equal neighbours and a wrapped one a fall.
  for (std::size_t i = from; i < from + quarter * 8 / 10; ++i) ASSERT_LT(x[i], x[i + 1]) << "sample " << i - from;
}

TEST(Synth, ALoopWrapsWhatRingsPastItsEndOntoItsStart) {
  // One bar at 120 beats a minute: 1 s. The last note's release (and the echoes) cross the loop point.
  const char* loops[] = {
      R"({"sequence": {"tempo": 120, "tracks": [{"notes": "- - - A4", "envelope": {"release": 0.2}}]}})",
      R"({"echo": {"time": 0.3, "feedback": 0.5, "mix": 0.5},
          "sequence": {"tempo": 120, "tracks": [{"notes": "- - A4 -"}]}})",
  };
  for (const char* text : loops) {
    SCOPED_TRACE(text);
    const synth::Sound s = sound(text);
    EXPECT_TRUE(s.loop);
    const auto x = synth::render(s, kRate);
    // The tail adds no length to a loop, unlike the release of a sound made of plain voices; a
    // longer buffer would put a gap in the beat.
    ASSERT_EQ(x.size(), at(1.0));
    // Both patterns begin with rests, so only wrapped sound can be heard here. In the second one
    // the note at 0.5 s echoes every 0.3 s, and the echo due at 1.1 s lands 0.1 s into the loop.
    EXPECT_GT(peakOf(x, at(0.12), at(0.2)), 0.02 * kFull) << "the wrapped sound is at the start";
    // The join is no larger a step than the tone makes anyway (a cut-off tail would step by
    // about a third of full scale here).
    const double toneStep = 1.2 * 2 * std::numbers::pi * 440 / kRate * peakOf(x);
    // A sine moves by at most its peak times 2 * pi * f / rate a sample, here 0.063 of the peak,
    // or 0.075 with the fifth added for tolerance. When looped, the last sample is followed by the
    // first, so that pair has to obey the same limit.
    EXPECT_LE(std::abs(x.back() - x.front()), toneStep);
    EXPECT_LE(largestStep(x), toneStep);
  }
}

TEST(Synth, SequencesPlaceEveryNoteOnItsStepWithHoldsChordsAndRepeats) {
  // The melody lasts 2 beats; the bass track (1 beat) repeats twice under it.
  const synth::Sound s = sound(R"({"sequence": {"tempo": 60, "tracks": [
      {"step": 0.5, "gate": 1, "notes": ["C4 ~ | - E4+G4"]},
      {"step": 0.5, "gate": 0.5, "octave": -1, "notes": "A3 -"}]}})");
  // Four steps of half a beat make 2 beats, 2 s at 60 a minute; the bar line takes no step.
  ASSERT_DOUBLE_EQ(s.length, 2.0);
  // Voices come track by track. C4 is held over two steps and lasts 1 s, and the chord on the
  // fourth step becomes two voices at 1.5 s. The bass A3 goes down an octave to 110 Hz, sounds for
  // half of its 0.5 s step, and comes again at 1 s when its track repeats.
  struct Expect {
    double start, duration, freq;
  } expected[] = {{0, 1, 261.626}, {1.5, 0.5, 329.628}, {1.5, 0.5, 391.995}, {0, 0.25, 110}, {1, 0.25, 110}};
  // Must stop the test on a mismatch, since the loop indexes expected by the number of voices.
  ASSERT_EQ(s.voices.size(), std::size(expected));
  for (std::size_t i = 0; i < s.voices.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_NEAR(s.voices[i].start, expected[i].start, 1e-9);
    EXPECT_NEAR(s.voices[i].duration, expected[i].duration, 1e-9);
    EXPECT_NEAR(s.voices[i].freq, expected[i].freq, 1e-3);
  }
}

TEST(Synth, LongSoundsRenderEveryVoiceWhereItBelongs) {
  // Long enough to be rendered in groups at once: each note must sound as it does alone.
  const char* notes[] = {"C4", "D4", "E4", "F4", "G4", "A4", "B4", "C5"};
  std::string tokens;
  // Steps of 3 through 8 notes visit all eight before repeating and never put the same note twice
  // in a row, so a note rendered in a neighbour's place shows.
  for (int i = 0; i < 40; ++i) tokens += std::string(notes[(i * 3) % 8]) + " ";
  const auto x = synth::render(
      sound(R"({"sequence": {"tempo": 120, "tracks": [{"step": 1, "notes": ")" + tokens + R"(", "envelope": {"release": 0.1}}]}})"), kRate);
  // 40 steps of one beat, 0.5 s each at 120 a minute; the last release wraps and adds nothing.
  ASSERT_EQ(x.size(), at(20));
  for (int i = 0; i < 40; ++i) {
    SCOPED_TRACE(i);
    const auto alone =
        synth::render(sound(voice(std::string(R"("duration": 0.45, "envelope": {"release": 0.1}, "freq": ")") + notes[(i * 3) % 8] + "\"")), kRate);
    const std::size_t start = at(0.5 * i);
    int worst = 0;
    // A note is held for 0.45 s of its 0.5 s step and released over 0.1 s, so it still sounds in
    // the first 0.05 s of the next step. Comparing from 0.06 s to 0.45 s keeps to the stretch
    // where one note sounds alone.
    for (std::size_t k = at(0.06); k < at(0.45); ++k) worst = std::max(worst, std::abs(x[start + k] - alone[k]));
    EXPECT_LE(worst, 1);
  }
}

TEST(Synth, LongLoopsRenderedInGroupsKeepSilencesAndWrapTheirLastNoteOntoTheirStart) {
  // 40 steps of 0.5 s (a 20 s loop, long enough to be rendered in groups): notes, 8 s of rests
  // (the groups' stretches do not meet), notes again; a second track's one note, on the last
  // step, rings 0.7 s past the loop's end.
  const char* notes[] = {"C4", "E4", "G4", "B4"};
  std::string melody, last;
  for (int i = 0; i < 40; ++i) {
    melody += (i >= 12 && i < 28) ? std::string("- ") : std::string(notes[i % 4]) + " ";
    last += i == 39 ? "A3" : "- ";
  }
  const auto x = synth::render(sound(R"({"sequence": {"tempo": 120, "tracks": [
      {"step": 1, "gate": 0.4, "volume": 0.3, "envelope": {"release": 0.3}, "notes": ")" +
                                     melody + R"("},
      {"step": 1, "gate": 0.4, "volume": 0.3, "envelope": {"release": 1.0}, "notes": ")" +
                                     last + R"("}]}})"),
                               kRate);
  ASSERT_EQ(x.size(), at(20));
  auto alone = [](const std::string& note, double release) {
    return synth::render(
        sound(voice(R"("duration": 0.2, "volume": 0.3, "envelope": {"release": )" + std::to_string(release) + R"(}, "freq": ")" + note + "\"")),
        kRate);
  };
  for (int i : {2, 5, 11, 28, 33, 38}) {
    SCOPED_TRACE(i);
    const auto note = alone(notes[i % 4], 0.3);
    int worst = 0;
    for (std::size_t k = 0; k < at(0.5); ++k) worst = std::max(worst, std::abs(x[at(0.5 * i) + k] - note[k]));
    EXPECT_LE(worst, 1);
  }
  EXPECT_EQ(peakOf(x, at(6), at(14)), 0) << "the rests stay silent";
  // The last note's release lands on the loop's start, summed with the first note.
  const auto first = alone("C4", 0.3), tail = alone("A3", 1.0);
  int worst = 0, tailPeak = 0;
  for (std::size_t k = 0; k < at(0.5); ++k) {
    worst = std::max(worst, std::abs(x[k] - first[k] - tail[at(0.5) + k]));
    tailPeak = std::max(tailPeak, std::abs(static_cast<int>(tail[at(0.5) + k])));
  }
  EXPECT_LE(worst, 2);
  EXPECT_GT(tailPeak, 0.02 * kFull) << "the wrapped release is loud enough to be missed";
}

// ---- Bad descriptions ------------------------------------------------------------------------

TEST(Synth, BadDescriptionsAreOneLineNamingTheFileTheSoundAndTheField) {
  // Each message is the start of what is expected after the file name. Voices and tracks count
  // from 0, bars and tokens from 1, so X9 in "C4 D4 | E4 X9" is bar 2, token 2. Three notes of
  // half a beat make a loop of 1.5 beats, which a track of two notes, 1 beat, cannot fill a whole
  // number of times.
  struct Case {
    const char* text;
    const char* message;
  } cases[] = {
      {R"({"voices": [{"wave": "sqare", "duration": 0.1, "freq": 440}]})", "s.voices[0].wave: unknown waveform 'sqare'"},
      {R"({"voices": [{"duration": -1, "freq": 440}]})", "s.voices[0].duration: -1 is outside"},
      {R"({"voices": [{"duration": 0.1, "freq": "H4"}]})", "s.voices[0].freq: 'H4' is not a note name"},
      {R"({"voices": [{"duration": 0.1}]})", "s.voices[0].freq: missing"},
      {R"({"voices": [{"duration": 0.1, "freq": 440}, {"duration": 0.1, "freq": 440, "duraton": 1}]})", "s.voices[1]: unknown key \"duraton\""},
      {R"({"voices": [{"duration": 0.1, "freq": 440, "envelope": {"sustain": 2}}]})", "s.voices[0].envelope.sustain: 2 is outside 0..1"},
      {R"({"voices": [{"duration": 0.1, "freq": 440, "lowpassTo": 300}]})", "s.voices[0].lowpassTo: needs a 'lowpass'"},
      {R"({})", "s: needs either 'voices' or 'sequence'"},
      {R"({"voices": []})", "s.voices: must be a list of voices"},
      {R"({"peak": 3, "voices": [{"duration": 0.1, "freq": 440}]})", "s.peak: 3 is outside -60..0"},
      {R"({"sequence": {"tracks": [{"notes": "C4"}]}})", "s.sequence.tempo: missing"},
      {R"({"sequence": {"tempo": 100, "tracks": [{"notes": "C4 D4 | E4 X9"}]}})", "s.sequence.tracks[0].notes: bar 2, token 2 'X9': not a note"},
      {R"({"sequence": {"tempo": 100, "tracks": [{"notes": "C4 D4+"}]}})", "s.sequence.tracks[0].notes: bar 1, token 2 'D4+': not a note"},
      {R"({"sequence": {"tempo": 100, "tracks": [{"notes": "- ~"}]}})", "s.sequence.tracks[0].notes: bar 1, token 2 '~': '~' holds a note"},
      {R"({"sequence": {"tempo": 100, "tracks": [{"notes": "C4 D4 E4"}, {"notes": "C4 D4"}]}})",
       "s.sequence.tracks[1]: lasts 1 beats, which does not divide the loop's 1.5"},
      {R"({"echo": {"time": 0.5}, "sequence": {"tempo": 120, "tracks": [{"notes": "C4"}]}})", "s.echo.time: must be shorter than the loop"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    try {
      sound(c.text);
      ADD_FAILURE() << "accepted";
    } catch (const DataError& e) {
      const std::string what = e.what();
      // Compares the beginning only, so a message in the table may break off early, as "-1 is
      // outside" does before the range.
      EXPECT_EQ(what.rfind(std::string("test.json: ") + c.message, 0), 0u) << what;
      EXPECT_EQ(what.find('\n'), std::string::npos);
    }
  }
}

TEST(Synth, AFileKeepsItsGoodSoundsAndGivesALinePerBadOne) {
  test::TempDir dir("synth");
  const fs::path file = dir / "sounds.json";
  // The temporary stream is destroyed at the end of this statement, which writes the file out and
  // closes it before loadBank reads it.
  std::ofstream(file) << R"({"good": {"voices": [{"duration": 0.1, "freq": 440}]},
                             "bad": {"voices": [{"duration": 0.1, "freq": 440, "wave": "buzz"}]},
                             "fine": {"sequence": {"tempo": 90, "tracks": [{"notes": "C4"}]}}})";
  const synth::Bank bank = synth::loadBank(file);
  ASSERT_EQ(bank.sounds.size(), 2u);
  // Sounds come out in order of name, not in the order of the file, since the JSON library sorts
  // an object's keys.
  EXPECT_EQ(bank.sounds[0].name, "fine");
  EXPECT_EQ(bank.sounds[1].name, "good");
  ASSERT_EQ(bank.errors.size(), 1u);
  EXPECT_EQ(bank.errors[0].rfind(file.string() + ": bad.voices[0].wave: unknown waveform 'buzz'", 0), 0u) << bank.errors[0];

  struct Case {
    const char* name;
    const char* text;  // null: no file
    const char* problem;
  } files[] = {{"missing.json", nullptr, ": (top): cannot open the file"},
               {"broken.json", "{\"a\": \n{", ": line 2 column 2: not valid JSON"},
               {"list.json", "[1, 2]", ": (top): must be an object of named sounds"}};
  for (const Case& c : files) {
    SCOPED_TRACE(c.name);
    // The null case writes nothing, so the path really has no file behind it.
    if (c.text) std::ofstream(dir / c.name) << c.text;
    const synth::Bank b = synth::loadBank(dir / c.name);
    // A file that cannot be used as a whole does not throw: the bank is empty and its one error
    // says why.
    EXPECT_TRUE(b.sounds.empty());
    ASSERT_EQ(b.errors.size(), 1u);
    EXPECT_EQ(b.errors[0].rfind((dir / c.name).string() + c.problem, 0), 0u) << b.errors[0];
    EXPECT_EQ(b.errors[0].find('\n'), std::string::npos);
  }
}

// ---- The shipped sounds ----------------------------------------------------------------------

/// Every "clip" named in the game's scene and template files.
void collectClips(const json& j, std::set<std::string>& clips) {
  if (j.is_object()) {
    for (const auto& item : j.items()) {
      // Only a "clip" that is a string counts as a name; under another key, or with another type,
      // the value is searched further. Numbers, plain strings and null end the recursion.
      if (item.key() == "clip" && item.value().is_string()) clips.insert(item.value().get<std::string>());
      else collectClips(item.value(), clips);
    }
  } else if (j.is_array()) {
    for (const json& e : j) collectClips(e, clips);
  }
}

TEST(Synth, TheShippedSoundsCoverEverySoundTheGamePlays) {
  const fs::path assets = EF_SOURCE_ASSETS;
  const synth::Bank bank = synth::loadBank(assets / "audio" / "sounds.json");
  for (const std::string& e : bank.errors) ADD_FAILURE() << e;

  // These names are required whether or not a scene file mentions them. Clips found below join the
  // same set, so a sound used in many places is rendered once.
  std::set<std::string> names = {"jumpFire", "jumpIce",    "dieFire", "dieIce", "door", "diamond",
                                 "click",    "startClick", "victory", "bubble", "snow", "music"};
  for (const auto& entry : fs::recursive_directory_iterator(assets)) {
    // The audio folder holds the descriptions themselves, not uses of them.
    if (entry.path().extension() != ".json" || entry.path().parent_path().filename() == "audio") continue;
    std::ifstream in(entry.path());
    // With exceptions turned off, text that does not parse gives a discarded value, which is
    // neither object nor array, so such a file adds no names.
    collectClips(json::parse(in, nullptr, false), names);
  }
  EXPECT_GE(names.size(), 12u);

  double quietestEffect = kFull;
  std::vector<std::int16_t> music, jumpFire, jumpIce;
  for (const std::string& name : names) {
    SCOPED_TRACE(name);
    auto it = std::find_if(bank.sounds.begin(), bank.sounds.end(), [&](const synth::Sound& s) { return s.name == name; });
    ASSERT_NE(it, bank.sounds.end()) << "no sound of that name";
    auto x = synth::render(*it, kRate);
    const double seconds = static_cast<double>(x.size()) / kRate, peak = peakOf(x);
    // Music has limits of its own and leaves the loop body here; otherwise it would count towards
    // the quietest effect that it is compared with later.
    if (name == "music") {
      EXPECT_TRUE(it->loop);
      EXPECT_GE(seconds, 16);
      EXPECT_LE(seconds, 32);
      music = std::move(x);
      continue;
    }
    EXPECT_FALSE(it->loop);
    EXPECT_LE(seconds, name == "victory" ? 2.0 : 0.6);
    EXPECT_GE(seconds, name == "victory" ? 1.0 : 0.01);
    // Effects have to peak between -16 and -10 dB, about 5193 to 10362, so that none stands out
    // from or sinks below the others.
    EXPECT_GT(peak, kFull * std::pow(10, -16 / 20.0));
    EXPECT_LT(peak, kFull * std::pow(10, -10 / 20.0));
    // A first or last sample away from zero would click as the effect starts or stops.
    EXPECT_EQ(x.front(), 0);
    EXPECT_EQ(x.back(), 0);
    quietestEffect = std::min(quietestEffect, peak);
    if (name == "jumpFire") jumpFire = std::move(x);
    if (name == "jumpIce") jumpIce = std::move(x);
  }
  // front and back below are undefined on an empty buffer, so the test has to stop here.
  ASSERT_FALSE(music.empty());
  // The loudest moment of the music stays under the peak of the quietest effect, yet above -30 dB,
  // about 1036, so it can still be heard.
  EXPECT_LT(peakOf(music), quietestEffect);
  EXPECT_GT(peakOf(music), kFull * std::pow(10, -30 / 20.0));
  // The jump from the last sample back to the first may be no larger than one the music makes
  // anyway.
  EXPECT_LE(std::abs(music.back() - music.front()), largestStep(music)) << "a step at the loop point";
  // The ice jump is the brighter of the two.
  EXPECT_GT(zeroCrossingRate(jumpIce), 2 * zeroCrossingRate(jumpFire));
}

// ---- Mixer chunks ----------------------------------------------------------------------------

void writeWav(const fs::path& file, int rate, std::size_t frames) {
  std::ofstream out(file, std::ios::binary);
  // WAV numbers are stored lowest byte first; shifting the bytes out one by one gives that order
  // on every machine.
  auto put = [&](std::uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) out.put(static_cast<char>((v >> (8 * i)) & 0xff));
  };
  out << "RIFF";
  // The RIFF size counts what follows it: 4 bytes of "WAVE", 24 of the format chunk, 8 of the data
  // header, then 2 a frame. 1234 frames give 2504.
  put(static_cast<std::uint32_t>(36 + frames * 2), 4);
  out << "WAVEfmt ";
  // Format chunk of 16 bytes: PCM, one channel, the rate, bytes a second, 2 bytes a frame, 16 bits
  // a sample. Rate and width have to agree with the data or the length would be read wrongly.
  put(16, 4), put(1, 2), put(1, 2), put(static_cast<std::uint32_t>(rate), 4), put(static_cast<std::uint32_t>(rate * 2), 4), put(2, 2), put(16, 2);
  out << "data";
  put(static_cast<std::uint32_t>(frames * 2), 4);
  for (std::size_t i = 0; i < frames; ++i) put(1000, 2);
}

TEST(SdlAudioSynth, SynthesizedSoundsBecomeChunksInTheMixersFormatAndFilesOverrideThem) {
  struct Format {
    int rate;
    Uint16 format;
    int channels;
  } formats[] = {{22050, AUDIO_S16SYS, 1}, {44100, AUDIO_S16SYS, 2}, {48000, AUDIO_F32SYS, 2}};
  test::TempDir dir("sdlsynth");
  fs::create_directories(dir / "audio");
  fs::create_directories(dir / "sounds");
  std::ofstream(dir / "audio" / "sounds.json") << R"({
      "tone": {"voices": [{"duration": 0.48, "freq": 440, "volume": 0.5}]},
      "click": {"voices": [{"duration": 0.01, "freq": 2000}]},
      "broken": {"voices": [{"duration": 0.1}]}})";
  // Has to be set before the audio subsystem starts, which is when SDL picks its driver.
  SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
  for (const Format& f : formats) {
    SCOPED_TRACE(f.rate);
    // Written again for each format at the mixer's own rate, so that no resampling changes its
    // count of 1234 frames.
    writeWav(dir / "sounds" / "click.wav", f.rate, 1234);
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0 || Mix_OpenAudio(f.rate, f.format, f.channels, 512) != 0)
      GTEST_SKIP() << "no dummy audio driver: " << SDL_GetError();
    // With a single channel, whatever plays is on channel 0, where Mix_GetChunk looks for it
    // below.
    Mix_AllocateChannels(1);
    int rate = 0, channels = 0;
    Uint16 format = 0;
    ASSERT_NE(Mix_QuerySpec(&rate, &format, &channels), 0);
    ASSERT_EQ(rate, f.rate);
    {
      // The inner scope ends before Mix_CloseAudio, so the output is destroyed while the mixer is
      // still open.
      Log log;
      sdl::SdlAudioOut out;
      out.loadAssets(dir.path, log);
      // The broken sound costs one line and only itself; the other two still load and play below.
      ASSERT_EQ(log.lines().size(), 1u);
      EXPECT_NE(log.lines()[0].find("sounds.json: broken.voices[0].freq: missing"), std::string::npos) << log.lines()[0];
      EXPECT_FALSE(out.hasSound("broken"));

      // Bytes in one frame over its channels: 2 for 16-bit mono, 4 for 16-bit stereo, 8 for float
      // stereo.
      const int bytes = SDL_AUDIO_BITSIZE(format) / 8 * channels;
      ASSERT_GT(out.play("tone", false, 1), 0);
      const Mix_Chunk* tone = Mix_GetChunk(0);
      ASSERT_NE(tone, nullptr);
      // 0.48 s held and 0.02 s of default release make 0.5 s: 11025 frames or 22050 bytes in the
      // first format, 24000 frames or 192000 bytes in the last.
      EXPECT_EQ(tone->alen, static_cast<Uint32>(bytes * std::llround(0.5 * f.rate)));
      // Every channel carries the tone, at the level rendered.
      auto sample = [&](std::size_t k) {
        // Brings both formats to the range -1 to 1, so one expected level serves for either.
        return format == AUDIO_F32SYS ? reinterpret_cast<const float*>(tone->abuf)[k] : reinterpret_cast<const Sint16*>(tone->abuf)[k] / 32768.0;
      };
      ASSERT_TRUE(format == AUDIO_F32SYS || format == AUDIO_S16SYS);
      double peak = 0;
      const auto frames = static_cast<std::size_t>(tone->alen) / static_cast<std::size_t>(bytes), width = static_cast<std::size_t>(channels);
      for (std::size_t i = 0; i < frames; ++i) {
        // Starts at the second channel and compares it with the first, so mono has nothing to
        // compare.
        for (std::size_t ch = 1; ch < width; ++ch) ASSERT_EQ(sample(i * width + ch), sample(i * width)) << "frame " << i;
        peak = std::max(peak, std::fabs(sample(i * width)));
      }
      EXPECT_NEAR(peak, 0.5, 0.01);
      if (format == AUDIO_S16SYS && channels == 1) {
        // The mixer's own format: the chunk holds the rendered samples themselves.
        const auto rendered = synth::render(sound(R"({"voices": [{"duration": 0.48, "freq": 440, "volume": 0.5}]})"), f.rate);
        ASSERT_EQ(tone->alen, rendered.size() * sizeof(std::int16_t));
        EXPECT_TRUE(std::equal(rendered.begin(), rendered.end(), reinterpret_cast<const Sint16*>(tone->abuf)));
      }

      // Frees the only channel; while the tone held it, the click would have none to play on.
      Mix_HaltChannel(-1);
      ASSERT_GT(out.play("click", false, 1), 0);
      // The synthesized click would last 0.03 s, which is not 1234 frames at any of the three
      // rates, so the length alone tells the two apart.
      EXPECT_EQ(Mix_GetChunk(0)->alen, static_cast<Uint32>(bytes * 1234)) << "the file's, not the synthesized click";
    }
    // The mixer has to be closed before the next round can open it in another format.
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }
}

}  // namespace
