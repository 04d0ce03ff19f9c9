// SPDX-License-Identifier: MIT
#include "platform/backend/sdl/SdlDisplay.h"

#include <SDL.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <optional>

#include "platform/backend/sdl/QuietStderr.h"

namespace platform::sdl {

namespace {

std::string envValue(const char* name) {
  const char* v = std::getenv(name);
  return v ? v : "";
}

/// Whether a video driver draws nowhere visible.
bool isStandInDriver(const char* driver) { return !driver || std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0; }

/// The video drivers this SDL was built with, for a message: "x11, wayland, ...".
std::string builtInDrivers() {
  std::string names;
  for (int i = 0; i < SDL_GetNumVideoDrivers(); ++i) {
    if (!names.empty()) names += ", ";
    names += SDL_GetVideoDriver(i);
  }
  return names;
}

/// Whether an X server listens at a local display name (":N", ":N.S", "unix:N"); nothing for a
/// remote or unreadable name. Tries the abstract socket, then the one on disk, as Xlib does.
std::optional<bool> xServerListens(const std::string& name) {
  const std::size_t colon = name.rfind(':');
  if (colon == std::string::npos) return std::nullopt;
  const std::string host = name.substr(0, colon);
  if (!host.empty() && host != "unix") return std::nullopt;
  std::string number = name.substr(colon + 1);
  number = number.substr(0, number.find('.'));
  if (number.empty() || number.find_first_not_of("0123456789") != std::string::npos) return std::nullopt;
  const std::string path = "/tmp/.X11-unix/X" + number;
  for (const bool abstract : {true, false}) {
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return std::nullopt;
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    std::memcpy(addr.sun_path + (abstract ? 1 : 0), path.data(), path.size());
    const auto len = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + (abstract ? 1 : 0) + path.size());
    const bool connected = ::connect(fd, reinterpret_cast<sockaddr*>(&addr), len) == 0;
    ::close(fd);
    if (connected) return true;
  }
  return false;
}

/// What stopped SDL from reaching the display the environment names, in one line.
std::string connectFailure(const std::string& sdlSays) {
  const std::string x = envValue("DISPLAY"), wayland = envValue("WAYLAND_DISPLAY");
  std::string out;
  if (!x.empty()) {
    const std::optional<bool> listens = xServerListens(x);
    if (listens && !*listens) out = "no X server runs at the X display \"" + x + "\"";
    else if (listens) out = "the X server at \"" + x + "\" refused the connection";
    else out = "cannot connect to the X display \"" + x + "\"";
  }
  if (!wayland.empty()) out += (out.empty() ? "" : ", and ") + std::string("cannot connect to the Wayland display \"") + wayland + "\"";
  return out + " (" + sdlSays + ")";
}

}  // namespace

Display::Display() {
  const std::string named = envValue("SDL_VIDEODRIVER");
  if (named.empty() && envValue("DISPLAY").empty() && envValue("WAYLAND_DISPLAY").empty()) {
    error_ = "no display (neither DISPLAY nor WAYLAND_DISPLAY is set)";
    return;
  }
  int rc;
  {
    QuietStderr quiet;  // drivers that cannot connect say so at length; one line follows below
    rc = SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
  }
  state_ = State::Failed;
  if (rc != 0) {
    const std::string why = SDL_GetError();
    if (!named.empty())
      error_ = "the video driver \"" + named + "\" named by SDL_VIDEODRIVER did not start (" + why + "; this SDL has: " + builtInDrivers() + ")";
    else error_ = connectFailure(why);
    if (SDL_WasInit(SDL_INIT_EVERYTHING) == 0) SDL_Quit();
    return;
  }
  started_ = true;
  const char* driver = SDL_GetCurrentVideoDriver();
  // A window nobody can see is only wanted when asked for by name.
  if (isStandInDriver(driver) && named.empty()) {
    error_ = connectFailure(std::string("SDL fell back to its ") + (driver ? driver : "null") + " video driver");
    return;
  }
  driver_ = driver ? driver : "";
  state_ = State::Ready;
}

Display::~Display() {
  if (!started_) return;
  SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
  // With nothing else of SDL in use, shut it down fully (it also lets go of its D-Bus link).
  if (SDL_WasInit(SDL_INIT_EVERYTHING) == 0) SDL_Quit();
}

}  // namespace platform::sdl
