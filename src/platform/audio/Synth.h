// SPDX-License-Identifier: MIT
#pragma once
// A small synthesizer: sound descriptions (data) rendered into 16-bit mono PCM.
//
// A sound file is a JSON object of named sounds. A sound is either a list of voices or a sequence:
//
//   "name": { "peak": -12, "echo": {...}, "voices": [ VOICE, ... ] }
//   "name": { "peak": -16, "echo": {...}, "sequence": { "tempo": 84, "tracks": [ TRACK, ... ] } }
//
// VOICE: "wave" sine | square | triangle | saw | noise (default sine), "duty" (square, 0.05..0.95),
//   "start" and "duration" (seconds; the note is held for duration, then released),
//   "freq" (Hz or a note name such as "C4", "F#5", "Bb3"; for noise the rate its value changes,
//   every sample when left out), "to" and "slideTime" (an exponential slide from freq to `to` over
//   slideTime, default the duration), "volume" (0..4, default 0.5), "envelope" ENVELOPE,
//   "vibrato" {"rate" Hz, "depth" semitones}, "lowpass" / "lowpassTo" (Hz, a two-pole low-pass,
//   optionally sweeping over the duration), "highpass" (Hz, one pole).
// ENVELOPE: "attack", "decay", "release" (seconds) and "sustain" (level 0..1 after the decay).
//   Attack and release are at least 1 ms, so every note starts and ends at zero.
// TRACK: a voice's timbre (wave, duty, volume, envelope, vibrato, lowpass, lowpassTo, highpass)
//   plus "notes": one string or a list of strings of tokens separated by spaces: a note ("C4";
//   a chord "C4+E4+G4"), "-" a rest, "~" holds the note before one step longer, "|" a bar line
//   (only for reading, and for naming the place of an error); "step" (beats per token, default
//   0.5), "gate" (the part of its last step a note is held, default 0.9), "octave" (a shift).
//   The loop is as long as the longest track; shorter tracks repeat and must divide it evenly.
// "peak": scales the finished sound so its peak is this many dBFS. "echo": {"time" seconds,
//   "feedback" 0..0.9, "mix" 0..1}, a feedback delay.
//
// A sequence renders as a seamless loop: sound ringing past the loop's end (releases, echoes)
// wraps around onto its start. The mix goes through a soft limiter, so it never reaches full scale.

#include <cstdint>
#include <filesystem>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

namespace platform::synth {

enum class Wave { Sine, Square, Triangle, Saw, Noise };

struct Envelope {
  double attack = 0.005, decay = 0, sustain = 1, release = 0.02;
};

struct Voice {
  Wave wave = Wave::Sine;
  double duty = 0.5;
  double start = 0, duration = 0.1;
  double freq = 440;     // noise: 0 = a new value every sample
  double to = 0;         // 0: no slide
  double slideTime = 0;  // 0: the duration
  double volume = 0.5;
  Envelope envelope;
  double vibratoRate = 0, vibratoDepth = 0;  // Hz, semitones
  double lowpass = 0, lowpassTo = 0;         // Hz; 0: off / no sweep
  double highpass = 0;                       // Hz; 0: off
  unsigned seed = 1;                         // noise
};

struct Echo {
  double time = 0, feedback = 0, mix = 0;
};

struct Sound {
  std::string name;
  std::vector<Voice> voices;
  bool loop = false;  // a sequence: renders exactly `length` seconds, wrapping what rings on
  double length = 0;  // seconds; for a loop, the loop's length
  bool normalise = false;
  double peakDb = 0;
  Echo echo;
};

struct Bank {
  std::vector<Sound> sounds;
  std::vector<std::string> errors;  // one line each: "FILE: SOUND.FIELD: problem"
};

/// The frequency of a note name ("A4" = 440 Hz, "C#3", "Eb5"); throws std::invalid_argument.
double noteFrequency(const std::string& note);

/// Reads one sound; throws DataError naming the file, the sound and the field.
Sound parseSound(const nlohmann::json& description, const std::string& name, const std::string& file);
/// Reads every sound of a document; a bad sound is left out with its error line.
Bank parseBank(const nlohmann::json& document, const std::string& file);
/// Reads a sound file (a missing or broken file is one error line).
Bank loadBank(const std::filesystem::path& file);

/// How many samples a sound renders to at a rate.
std::size_t renderedLength(const Sound& sound, int rate);
/// Renders a sound at a rate (samples per second, 8000..192000) into mono 16-bit samples. A long
/// sound renders its voices on a few threads at once; the result is the same either way.
std::vector<std::int16_t> render(const Sound& sound, int rate);
/// The same into out, which has room for renderedLength(sound, rate) samples.
void render(const Sound& sound, int rate, std::int16_t* out);

}  // namespace platform::synth
