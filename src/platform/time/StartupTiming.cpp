// SPDX-License-Identifier: MIT
#include "platform/time/StartupTiming.h"

#include <time.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace platform {

namespace {

double clockMs(clockid_t clock) {
  timespec t{};
  clock_gettime(clock, &t);
  return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

/// The process start as CLOCK_REALTIME ms, from its start in clock ticks after boot.
double processStartMs() {
  std::ifstream in("/proc/self/stat");
  std::string stat((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const std::size_t close = stat.rfind(')');
  if (close == std::string::npos) return clockMs(CLOCK_REALTIME);
  std::istringstream fields(stat.substr(close + 2));
  std::string field;
  // Fields after the command name start at the 3rd; the start time is the 22nd.
  for (int i = 3; i <= 22 && fields >> field; ++i) {
  }
  const double startAfterBoot = std::strtod(field.c_str(), nullptr) * 1e3 / static_cast<double>(sysconf(_SC_CLK_TCK));
  return clockMs(CLOCK_REALTIME) - (clockMs(CLOCK_BOOTTIME) - startAfterBoot);
}

}  // namespace

StartupTiming& StartupTiming::instance() {
  static StartupTiming timing;
  return timing;
}

StartupTiming::StartupTiming() {
  const char* given = std::getenv("EMBERFROST_LAUNCH_NS");
  launchMs_ = given && *given ? std::strtod(given, nullptr) / 1e6 : processStartMs();
}

void StartupTiming::enable() {
  enabled_ = true;
  const int copy = dup(STDERR_FILENO);
  if (std::FILE* f = copy >= 0 ? fdopen(copy, "w") : nullptr) {
    setvbuf(f, nullptr, _IOLBF, 0);
    out_ = f;
  }
}

double StartupTiming::now() const { return clockMs(CLOCK_REALTIME) - launchMs_; }

void StartupTiming::mark(const std::string& phase) {
  if (enabled_) marks_.push_back({phase, now()});
}

void StartupTiming::printMarks() {
  if (!enabled_) return;
  double before = 0;
  for (const Mark& m : marks_) {
    std::fprintf(out_, "timing: %s %.1f ms (at %.1f ms)\n", m.phase.c_str(), m.at - before, m.at);
    before = m.at;
  }
  marks_.clear();
}

void StartupTiming::line(const std::string& text) const {
  if (enabled_) std::fprintf(out_, "timing: %s\n", text.c_str());
}

void StartupTiming::printMemory() const {
  if (!enabled_) return;
  long peakKb = 0;
  std::ifstream status("/proc/self/status");
  for (std::string l; std::getline(status, l);)
    if (l.rfind("VmHWM:", 0) == 0) peakKb = std::strtol(l.c_str() + 6, nullptr, 10);
  char self[4096] = {};
  const ssize_t n = readlink("/proc/self/exe", self, sizeof self - 1);
  const std::string exe = n > 0 ? std::string(self, static_cast<std::size_t>(n)) : std::string();
  // Rss of the mappings the process owns: anonymous ones, [heap], [stack], its own executable.
  long heapKb = 0, anonymousKb = 0, stackKb = 0, binaryKb = 0;
  long* counted = nullptr;
  std::ifstream smaps("/proc/self/smaps");
  for (std::string l; std::getline(smaps, l);) {
    std::istringstream words(l);
    std::string first;
    words >> first;
    if (!first.empty() && first.back() != ':') {  // a mapping's header line: range perms offset dev inode [path]
      std::string perms, offset, dev, inode, path;
      words >> perms >> offset >> dev >> inode;
      std::getline(words >> std::ws, path);
      counted = path == "[heap]" ? &heapKb : path.empty() ? &anonymousKb : path == "[stack]" ? &stackKb : path == exe ? &binaryKb : nullptr;
    } else if (first == "Rss:" && counted) {
      long kb = 0;
      words >> kb;
      *counted += kb;
    }
  }
  const long ownKb = heapKb + anonymousKb + stackKb + binaryKb;
  std::fprintf(out_, "timing: peak resident %.1f MB, owned now %.1f MB (heap %.1f MB)\n", peakKb / 1024.0, ownKb / 1024.0, heapKb / 1024.0);
  std::fprintf(out_, "timing: owned mappings: heap %.1f MB, anonymous %.1f MB, stack %.1f MB, own binary %.1f MB\n", heapKb / 1024.0,
               anonymousKb / 1024.0, stackKb / 1024.0, binaryKb / 1024.0);
}

}  // namespace platform
