// SPDX-License-Identifier: MIT
// Renders every sound of a synthesizer file to WAV files for listening, and prints how long each
// took to render, its length and its peak. Not part of the build; compile it by hand:
//
//   g++ -std=c++20 -O2 -Isrc tools/render-sounds.cpp src/platform/audio/Synth.cpp -o build/render-sounds
//   build/render-sounds assets/audio/sounds.json /tmp/sounds [rate]
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/audio/Synth.h"

namespace {

// Shifts put the lowest byte first whatever the host's byte order, as WAV requires: 44100 (0xAC44)
// is written as 44 AC 00 00.
void put32(std::ofstream& out, std::uint32_t v) {
  const char b[4] = {char(v), char(v >> 8), char(v >> 16), char(v >> 24)};
  out.write(b, 4);
}
void put16(std::ofstream& out, std::uint16_t v) {
  const char b[2] = {char(v), char(v >> 8)};
  out.write(b, 2);
}

// Writes a 44-byte header and then the samples as 16-bit mono. If the file can't be opened the
// stream stays failed, the writes do nothing, and the result is false.
bool writeWav(const std::filesystem::path& file, const std::vector<std::int16_t>& samples, int rate) {
  std::ofstream out(file, std::ios::binary);
  const auto bytes = static_cast<std::uint32_t>(samples.size() * 2);
  out.write("RIFF", 4);
  // The RIFF size leaves out its own first 8 bytes, so it is the other 36 header bytes plus the
  // data: one second at 44100 Hz has 88200 data bytes and stores 88236.
  put32(out, 36 + bytes);
  out.write("WAVEfmt ", 8);
  put32(out, 16);
  put16(out, 1);  // PCM
  put16(out, 1);  // mono
  put32(out, static_cast<std::uint32_t>(rate));
  // Bytes per second, then bytes per sample frame (2) and bits per sample (16); all three must
  // change together if the format does.
  put32(out, static_cast<std::uint32_t>(rate) * 2);
  put16(out, 2);
  put16(out, 16);
  out.write("data", 4);
  put32(out, bytes);
  for (std::int16_t s : samples) put16(out, static_cast<std::uint16_t>(s));
  return static_cast<bool>(out);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: %s SOUNDS.json OUT-FOLDER [RATE]\n", argv[0]);
    return 2;
  }
  const int rate = argc > 3 ? std::atoi(argv[3]) : 44100;
  using Clock = std::chrono::steady_clock;
  const auto t0 = Clock::now();
  const platform::synth::Bank bank = platform::synth::loadBank(argv[1]);
  const auto t1 = Clock::now();
  // Load errors don't stop the run: the sounds in the bank are still rendered, and the exit code
  // becomes 1 at the end.
  for (const std::string& e : bank.errors) std::fprintf(stderr, "%s\n", e.c_str());
  std::filesystem::create_directories(argv[2]);
  double total = 0;
  for (const auto& sound : bank.sounds) {
    const auto a = Clock::now();
    const auto samples = platform::synth::render(sound, rate);
    // Taken right after render, so the measuring and file writing below don't count towards the
    // time.
    const double ms = std::chrono::duration<double, std::milli>(Clock::now() - a).count();
    total += ms;
    int peak = 0;
    double sum = 0;
    for (std::int16_t s : samples) {
      // Widened to int because the magnitude of -32768 doesn't fit in 16 bits.
      peak = std::max(peak, std::abs(int(s)));
      sum += double(s) * s;
    }
    // Scaled so that 1.0 is full scale, matching the division by 32767 in the peak figure.
    const double rms = std::sqrt(sum / double(samples.size())) / 32767;
    // The lower limits keep log10 away from zero: a peak of 0 counts as 1 and prints about -90.3
    // dBFS, and an rms of 0 prints -180. A peak of 16384 prints about -6.0.
    std::printf("%-12s %7.3f s  peak %6.1f dBFS  rms %6.1f dBFS  %7.2f ms\n", sound.name.c_str(), double(samples.size()) / rate,
                20 * std::log10(std::max(1, peak) / 32767.0), 20 * std::log10(std::max(rms, 1e-9)), ms);
    // A failed write ends the run at once, leaving the remaining sounds unrendered.
    if (!writeWav(std::filesystem::path(argv[2]) / (sound.name + ".wav"), samples, rate)) {
      std::fprintf(stderr, "cannot write %s.wav\n", sound.name.c_str());
      return 1;
    }
  }
  std::printf("parsed in %.2f ms, rendered in %.2f ms at %d Hz\n", std::chrono::duration<double, std::milli>(t1 - t0).count(), total, rate);
  return bank.errors.empty() ? 0 : 1;
}
