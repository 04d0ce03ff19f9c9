// SPDX-License-Identifier: MIT
#pragma once
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <atomic>
#include <cstring>
#include <string>
#include <thread>

namespace test {

/// An X display that answers every connection the way a busy X server does: a failed connection
/// setup ("Maximum number of clients reached"). It listens on the abstract socket Xlib tries for
/// ":N" on Linux, so nothing is made on disk.
class RefusingXServer {
 public:
  RefusingXServer() {
    for (int n = 4000 + ::getpid() % 2000; n < 8000 && listener_ < 0; n += 97) {
      const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
      if (fd < 0) return;
      sockaddr_un addr{};
      addr.sun_family = AF_UNIX;
      const std::string path = std::string("/tmp/.X11-unix/X").append(std::to_string(n));
      std::memcpy(addr.sun_path + 1, path.data(), path.size());  // sun_path[0] = 0: abstract
      const auto len = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + 1 + path.size());
      if (::bind(fd, reinterpret_cast<sockaddr*>(&addr), len) == 0 && ::listen(fd, 8) == 0) {
        listener_ = fd;
        display_ = std::string(":").append(std::to_string(n));
      } else {
        ::close(fd);
      }
    }
    if (listener_ >= 0) thread_ = std::thread([this] { serve(); });
  }
  ~RefusingXServer() {
    stop_ = true;
    if (thread_.joinable()) thread_.join();
    if (listener_ >= 0) ::close(listener_);
  }
  RefusingXServer(const RefusingXServer&) = delete;
  RefusingXServer& operator=(const RefusingXServer&) = delete;

  bool ok() const { return listener_ >= 0; }
  /// The display name for DISPLAY (":N").
  const std::string& display() const { return display_; }
  /// Connections refused so far.
  int refused() const { return refused_; }

 private:
  void serve() {
    while (!stop_) {
      pollfd p{listener_, POLLIN, 0};
      if (::poll(&p, 1, 50) <= 0) continue;
      const int client = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
      if (client < 0) continue;
      // The client's setup request (byte order, version, authorisation); then the refusal:
      // Failed, reason length, protocol 11.0, length of the padded reason in 4-byte units.
      char request[256];
      pollfd c{client, POLLIN, 0};
      if (::poll(&c, 1, 1000) > 0) (void)::read(client, request, sizeof request);
      const std::string reason = "Maximum number of clients reached";
      std::string reply(8, '\0');
      const std::size_t padded = (reason.size() + 3) / 4 * 4;
      reply[1] = static_cast<char>(reason.size());
      reply[2] = 11;  // little-endian, as the client on this machine asks
      reply[6] = static_cast<char>(padded / 4);
      reply += reason;
      reply.resize(8 + padded, '\0');
      ++refused_;                                                      // counted before the client can read the refusal and move on
      (void)::send(client, reply.data(), reply.size(), MSG_NOSIGNAL);  // the client may be gone
      ::close(client);
    }
  }

  int listener_ = -1;
  std::string display_;
  std::atomic<bool> stop_{false};
  std::atomic<int> refused_{0};
  std::thread thread_;
};

}  // namespace test
