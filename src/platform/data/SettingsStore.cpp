#include "platform/data/SettingsStore.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <limits>
#include <nlohmann/json.hpp>
#include <system_error>

#include "platform/base/DataError.h"
#include "platform/base/JsonRead.h"

namespace platform {

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

// Why a file could not be used: the place and problem halves of a DataError.
struct Fault {
  std::string place;
  std::string problem;
};

std::string errnoText(int err) { return std::strerror(err); }

// Closes a file descriptor on scope exit unless released.
struct Fd {
  int fd = -1;
  explicit Fd(int f) : fd(f) {}
  Fd(const Fd&) = delete;
  Fd& operator=(const Fd&) = delete;
  ~Fd() {
    if (fd >= 0) ::close(fd);
  }
  // Closes now and reports whether the close succeeded (a failed close can mean lost data).
  bool close() {
    const int f = fd;
    fd = -1;
    return ::close(f) == 0;
  }
};

// Reads the whole file. nullopt with errno ENOENT means the file is absent.
std::optional<std::string> readAll(const fs::path& path, int& err) {
  Fd in(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
  if (in.fd < 0) {
    err = errno;
    return std::nullopt;
  }
  std::string text;
  char buf[8192];
  for (;;) {
    const ssize_t n = ::read(in.fd, buf, sizeof buf);
    if (n > 0) {
      text.append(buf, static_cast<std::size_t>(n));
    } else if (n == 0) {
      return text;
    } else if (errno != EINTR) {
      err = errno;
      return std::nullopt;
    }
  }
}

// Parses the settings text into `out`, or says what is wrong with it.
std::optional<Fault> parse(const std::string& text, const std::string& file, std::map<std::string, int>& out) {
  json j;
  try {
    j = parseJson(text, file);
  } catch (const DataError& e) {
    return Fault{e.place(), e.problem()};
  }
  if (!j.is_object()) return Fault{"", "expected a JSON object of integers, got " + std::string(j.type_name())};
  for (const auto& [key, v] : j.items()) {
    // Unsigned and signed integers are stored apart by nlohmann; floats and other types never fit.
    bool fits = false;
    long long n = 0;
    if (v.is_number_unsigned()) {
      const auto u = v.get<std::uint64_t>();
      fits = u <= static_cast<std::uint64_t>(std::numeric_limits<int>::max());
      n = static_cast<long long>(fits ? u : 0);
    } else if (v.is_number_integer()) {
      n = v.get<std::int64_t>();
      fits = n >= std::numeric_limits<int>::min() && n <= std::numeric_limits<int>::max();
    }
    if (!fits) return Fault{"key " + quotedKey(key), "not a 32-bit integer: " + previewJson(v)};
    out[key] = static_cast<int>(n);
  }
  return std::nullopt;
}

// Renames `from` to `to` only if `to` does not exist, so a kept-aside file is never overwritten.
// Returns 0 or an errno value.
int renameNoReplace(const fs::path& from, const fs::path& to) {
  if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return 0;
  if (errno != EINVAL && errno != ENOSYS) return errno;
  // The file system cannot rename without replacing: a hard link fails on an existing name too.
  if (::link(from.c_str(), to.c_str()) != 0) return errno;
  if (::unlink(from.c_str()) != 0) return errno;
  return 0;
}

// Moves the file to the first free "<file>.corrupt-<N>" and says where it went; false when it
// could not be moved (the file is then still in place).
bool keepAside(const fs::path& file, std::string& said) {
  for (int n = 1;; ++n) {
    fs::path to = file;
    to += ".corrupt-" + std::to_string(n);
    const int err = renameNoReplace(file, to);
    if (err == 0) {
      said = "kept aside as " + to.string();
      return true;
    }
    if (err != EEXIST) {
      said =
          "could not be kept aside as " + to.string() + " (" + errnoText(err) + "); playing on defaults, the file is left as it is and not written";
      return false;
    }
  }
}

// Writes all of `data`, retrying short and interrupted writes.
bool writeAll(int fd, const std::string& data) {
  std::size_t done = 0;
  while (done < data.size()) {
    const ssize_t n = ::write(fd, data.data() + done, data.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    done += static_cast<std::size_t>(n);
  }
  return true;
}

}  // namespace

SettingsStore::SettingsStore() = default;

SettingsStore::SettingsStore(fs::path file) : file_(std::move(file)) {}

std::optional<std::string> SettingsStore::load() {
  if (file_.empty()) return std::nullopt;
  values_.clear();
  writable_ = true;
  int err = 0;
  const auto text = readAll(file_, err);
  if (!text) {
    if (err == ENOENT) return std::nullopt;
    // A file that exists but cannot be read (permissions, a directory, an I/O error) is not
    // corrupt: it may hold the player's progress, so it is never moved or written over.
    writable_ = false;
    return std::string(
        DataError(file_.string(), "", "cannot read the file (" + errnoText(err) + "); playing on defaults, the file is left as it is and not written")
            .what());
  }
  std::map<std::string, int> loaded;
  const std::optional<Fault> fault = parse(*text, file_.string(), loaded);
  if (!fault) {
    values_ = std::move(loaded);
    return std::nullopt;
  }
  std::string said;
  writable_ = keepAside(file_, said);
  return std::string(DataError(file_.string(), fault->place, fault->problem + "; " + said).what());
}

bool SettingsStore::has(const std::string& key) const { return values_.count(key) != 0; }

int SettingsStore::get(const std::string& key) const {
  auto it = values_.find(key);
  return it == values_.end() ? 0 : it->second;
}

void SettingsStore::set(const std::string& key, int value) { values_[key] = value; }

void SettingsStore::deleteKey(const std::string& key) { values_.erase(key); }

void SettingsStore::deleteAll() { values_.clear(); }

bool SettingsStore::save() {
  if (file_.empty()) return true;
  if (!writable_) return false;
  std::string why;
  const bool ok = write(why);
  if (!ok && !failing_ && report_)
    report_(DataError(file_.string(), "", "settings not saved (" + why + "); the old file is kept, the next save tries again").what());
  if (ok && failing_ && report_) report_(file_.string() + ": settings saved again");
  failing_ = !ok;
  if (ok && saved_) saved_();
  return ok;
}

bool SettingsStore::write(std::string& why) {
  std::string text;
  try {
    text = json(values_).dump(2) + "\n";  // std::map keeps the keys sorted
  } catch (const json::type_error&) {
    why = "a key is not valid UTF-8";
    return false;
  }

  const fs::path parent = file_.parent_path();
  if (!parent.empty()) {
    std::error_code ec;
    fs::create_directories(parent, ec);
    if (ec) {
      why = "cannot create " + parent.string() + ": " + ec.message();
      return false;
    }
  }

  fs::path tmp = file_;
  tmp += ".tmp";
  {
    Fd out(::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644));
    if (out.fd < 0) {
      why = "cannot create " + tmp.string() + ": " + errnoText(errno);
      return false;
    }
    // The data must be on disk before the rename makes it the file, or a crash could expose an empty file.
    const bool ok = writeAll(out.fd, text) && ::fsync(out.fd) == 0;
    const int writeErr = errno;
    if (!out.close() || !ok) {
      why = "cannot write " + tmp.string() + ": " + errnoText(ok ? errno : writeErr);
      ::unlink(tmp.c_str());
      return false;
    }
  }
  if (::rename(tmp.c_str(), file_.c_str()) != 0) {
    why = "cannot replace the file: " + errnoText(errno);
    ::unlink(tmp.c_str());
    return false;
  }
  // Sync the directory so the rename itself survives a crash.
  Fd dir(::open(parent.empty() ? "." : parent.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  // EINVAL: this file system cannot sync directories.
  if (dir.fd < 0 || (::fsync(dir.fd) != 0 && errno != EINVAL)) {
    why = "cannot sync the folder: " + errnoText(errno);
    return false;
  }
  return true;
}

const std::map<std::string, int>& SettingsStore::all() const { return values_; }

const fs::path& SettingsStore::file() const { return file_; }

}  // namespace platform
