#include "app/CommandLine.h"

#include <charconv>
#include <cstring>

namespace {
template <class T>
bool number(const char* s, T& out) {
  auto r = std::from_chars(s, s + std::strlen(s), out);
  return r.ec == std::errc() && *r.ptr == '\0';
}
}  // namespace

const char* CommandLine::usage() {
  return "usage: emberfrost [--scene S] [--frames K] [--input FILE] [--dump FILE] [--settings FILE]\n"
         "                  [--seed N] [--screenshot FILE] [--headless | --window] [--assets DIR]\n"
         "                  [--host script|desktop|desktop-ads] [--host-config FILE] [--verbose] [--monkey] [--timing]\n"
         "                  [--record FILE]\n"
         "       emberfrost --scene S --preview FILE [--preview-width W] [--frames K]\n"
         "       emberfrost --demo\n"
         "       emberfrost --list-scenes\n"
         "       emberfrost --list-pictures\n";
}

std::optional<std::string> CommandLine::parse(int argc, char** argv, CommandLine& o) {
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    auto value = [&](std::string& dest) -> bool {
      if (i + 1 >= argc) return false;
      dest = argv[++i];
      return true;
    };
    if (a == "--headless") o.headless = true;
    else if (a == "--window") o.window = true;
    else if (a == "--demo") o.demo = true;
    else if (a == "--list-scenes") o.listScenes = true;
    else if (a == "--list-pictures") o.listPictures = true;
    else if (a == "--help" || a == "-h") o.help = true;
    else if (a == "--verbose") o.verbose = true;
    else if (a == "--monkey") o.monkey = true;
    else if (a == "--timing") o.timing = true;
    else if (a == "--scene") {
      if (!value(o.scene)) return "--scene needs a scene index, name or file";
    } else if (a == "--frames") {
      std::string v;
      if (!value(v) || !number(v.c_str(), o.frames) || o.frames < 0) return "--frames needs a whole number from 0 up";
    } else if (a == "--seed") {
      std::string v;
      if (!value(v) || !number(v.c_str(), o.seed)) return "--seed needs a whole number";
      o.seedGiven = true;
    } else if (a == "--input") {
      if (!value(o.input)) return "--input needs a file";
    } else if (a == "--record") {
      if (!value(o.record)) return "--record needs a file";
    } else if (a == "--preview") {
      if (!value(o.preview)) return "--preview needs a file";
    } else if (a == "--preview-width") {
      std::string v;
      if (!value(v) || !number(v.c_str(), o.previewWidth) || o.previewWidth < 1) return "--preview-width needs a whole number of pixels from 1 up";
    } else if (a == "--dump") {
      if (!value(o.dump)) return "--dump needs a file";
    } else if (a == "--settings") {
      if (!value(o.settings)) return "--settings needs a file";
    } else if (a == "--screenshot") {
      if (!value(o.screenshot)) return "--screenshot needs a file";
    } else if (a == "--host") {
      if (!value(o.host) || (o.host != "script" && o.host != "desktop" && o.host != "desktop-ads"))
        return "--host needs script, desktop or desktop-ads";
    } else if (a == "--host-config") {
      if (!value(o.hostConfig)) return "--host-config needs a file";
    } else if (a == "--assets") {
      if (!value(o.assets)) return "--assets needs a folder";
    } else {
      return "unknown option \"" + a + "\"";
    }
  }
  if (!o.preview.empty()) {
    // A preview is drawn headless, after the frames asked for (one by default: every object started).
    if (o.scene.empty()) return "--preview needs --scene S (the level to draw)";
    if (o.window) return "--preview draws without a window; leave out --window";
    o.headless = true;
    if (o.frames < 0) o.frames = 1;
  } else if (o.previewWidth > 0) {
    return "--preview-width goes with --preview FILE";
  }
  if (o.headless && o.window) return "--headless and --window exclude each other";
  if (o.headless && o.frames < 0) return "--headless needs --frames K";
  if (o.monkey && !o.headless) return "--monkey needs --headless";
  if (!o.record.empty() && o.headless) return "--record records a play in a window; --headless runs replay one";
  return std::nullopt;
}
