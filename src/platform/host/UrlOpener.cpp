// SPDX-License-Identifier: MIT
#include "platform/host/UrlOpener.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <vector>

namespace platform {

bool isOpenableUrl(const std::string& url) {
  if (url.rfind("http://", 0) != 0 && url.rfind("https://", 0) != 0) return false;
  for (unsigned char c : url)
    if (c <= 0x20 || c == 0x7f) return false;
  return true;
}

bool isPackageName(const std::string& name) {
  if (name.empty() || name.size() > 255) return false;
  int parts = 0;
  bool atStart = true;
  for (unsigned char c : name) {
    const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
    if (atStart) {
      if (!letter) return false;
      atStart = false;
      ++parts;
    } else if (c == '.') {
      atStart = true;
    } else if (!letter && !(c >= '0' && c <= '9') && c != '_') {
      return false;
    }
  }
  return !atStart && parts >= 2;
}

bool openUrlWith(const char* opener, const std::string& url) {
  if (!isOpenableUrl(url)) return false;
  // Everything the children need is made before forking: they only fork, exec, write and exit.
  std::string program = opener, address = url;
  char* argv[] = {program.data(), address.data(), nullptr};
  int report[2];
  if (::pipe2(report, O_CLOEXEC) != 0) return false;
  // Double fork: the opener runs detached and the intermediate child is reaped at once.
  const pid_t child = ::fork();
  if (child < 0) {
    ::close(report[0]);
    ::close(report[1]);
    return false;
  }
  if (child == 0) {
    ::close(report[0]);
    const pid_t grandchild = ::fork();
    if (grandchild == 0) {
      ::execvp(argv[0], argv);
      const int err = errno;
      [[maybe_unused]] const ssize_t n = ::write(report[1], &err, sizeof err);
      ::_exit(127);
    }
    ::_exit(grandchild < 0 ? 1 : 0);
  }
  ::close(report[1]);
  int status = 0;
  while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  bool started = WIFEXITED(status) && WEXITSTATUS(status) == 0;
  // The pipe reads end-of-file once the exec closed it; an error number means the exec failed.
  int err = 0;
  ssize_t n = 0;
  do {
    n = ::read(report[0], &err, sizeof err);
  } while (n < 0 && errno == EINTR);
  ::close(report[0]);
  if (n != 0) started = false;
  return started;
}

}  // namespace platform
