// SPDX-License-Identifier: MIT
#include "platform/data/SettingsStore.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <limits>
#include <nlohmann/json.hpp>
#include <set>
#include <system_error>
#include <vector>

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

// What a settings file holds: its usable keys, and what was wrong with it. A whole-file fault
// (not JSON, not an object) leaves no keys; a key of the wrong kind is left out on its own.
struct Parsed {
  std::map<std::string, int> values;
  std::optional<Fault> whole;
  std::vector<Fault> badKeys;
};

Parsed parse(const std::string& text, const std::string& file) {
  Parsed out;
  json j;
  try {
    j = parseJson(text, file);
  } catch (const DataError& e) {
    out.whole = Fault{e.place(), e.problem()};
    return out;
  }
  if (!j.is_object()) {
    out.whole = Fault{"", "expected a JSON object of integers, got " + std::string(j.type_name())};
    return out;
  }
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
    if (fits) out.values[key] = static_cast<int>(n);
    else out.badKeys.push_back(Fault{"key " + quotedKey(key), "not a 32-bit integer: " + previewJson(v)});
  }
  return out;
}

// Where the store really reads and writes: a symbolic link is followed to its target (a player
// who links the file elsewhere keeps the link), a bounded number of hops so a loop ends.
fs::path targetOf(const fs::path& file) {
  fs::path p = file;
  for (int hop = 0; hop < 40; ++hop) {
    std::error_code ec;
    if (!fs::is_symlink(fs::symlink_status(p, ec)) || ec) return p;
    const fs::path to = fs::read_symlink(p, ec);
    if (ec) return p;
    p = to.is_absolute() ? to : p.parent_path() / to;
  }
  return p;
}

fs::path withSuffix(const fs::path& p, const std::string& suffix) {
  fs::path r = p;
  r += suffix;
  return r;
}

// The advisory lock every copy of the game takes around reading, merging and writing the file. It
// lives in a file of its own beside the settings, because the settings file itself is replaced by
// each save. Released when the process ends, so a killed copy never leaves it held.
class FileLock {
 public:
  explicit FileLock(const fs::path& target) {
    fd_ = ::open(withSuffix(target, ".lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd_ < 0) return;
    while (::flock(fd_, LOCK_EX) != 0)
      if (errno != EINTR) {
        ::close(fd_);
        fd_ = -1;
        return;
      }
  }
  ~FileLock() {
    if (fd_ >= 0) ::close(fd_);  // closing releases the lock
  }
  FileLock(const FileLock&) = delete;
  FileLock& operator=(const FileLock&) = delete;
  bool held() const { return fd_ >= 0; }

 private:
  int fd_ = -1;
};

// The temporary files beside the target: a copy's save in progress, or one a killed copy left.
std::vector<fs::path> temporaries(const fs::path& target) {
  const std::string prefix = target.filename().string() + ".tmp";
  std::vector<fs::path> found;
  std::error_code ec;
  const fs::path folder = target.parent_path().empty() ? fs::path(".") : target.parent_path();
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    if (name.rfind(prefix, 0) == 0 && it->is_regular_file(ec)) found.push_back(it->path());
  }
  return found;
}

// Removes the temporary files of copies killed mid-save. Only under the lock: no other copy is
// writing one then.
void removeStaleTemporaries(const fs::path& target) {
  for (const fs::path& p : temporaries(target)) ::unlink(p.c_str());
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

// "FILE: PLACE: PROBLEM" for the first bad key, how many more there were, what became of them.
std::string badKeysLine(const std::string& file, const std::vector<Fault>& bad, const std::string& said) {
  std::string problem = bad.front().problem;
  if (bad.size() > 1) problem += " (and " + std::to_string(bad.size() - 1) + " more keys)";
  return DataError(file, bad.front().place, problem + "; these keys read as absent, the others are kept; the file is " + said).what();
}

}  // namespace

SettingsStore::SettingsStore() = default;

SettingsStore::SettingsStore(fs::path file) : file_(std::move(file)) {}

std::optional<std::string> SettingsStore::load() {
  if (file_.empty()) return std::nullopt;
  values_.clear();
  synced_.clear();
  writable_ = true;
  failure_.clear();
  const fs::path target = targetOf(file_);
  // Reading needs no lock (each save renames a whole file into place); clearing what a killed copy
  // left does, and only then is it taken.
  if (!temporaries(target).empty())
    if (FileLock lock(target); lock.held()) removeStaleTemporaries(target);
  FileReadFault fault;
  const auto text = readDataFile(target, fault);
  if (!text) {
    if (fault.absent) return std::nullopt;
    // A file that exists but cannot be read (permissions, a directory, a FIFO, a device, a huge
    // file, an I/O error) is not corrupt: it may hold the player's progress, so it is never moved
    // or written over.
    writable_ = false;
    return std::string(
        DataError(file_.string(), "", "cannot read the file (" + fault.reason + "); playing on defaults, the file is left as it is and not written")
            .what());
  }
  Parsed parsed = parse(*text, file_.string());
  if (!parsed.whole && parsed.badKeys.empty()) {
    values_ = synced_ = std::move(parsed.values);
    return std::nullopt;
  }
  std::string said;
  writable_ = keepAside(target, said);
  if (parsed.whole) return std::string(DataError(file_.string(), parsed.whole->place, parsed.whole->problem + "; " + said).what());
  // One bad value costs only its key: the rest of the player's progress is kept.
  values_ = synced_ = std::move(parsed.values);
  return badKeysLine(file_.string(), parsed.badKeys, said);
}

bool SettingsStore::has(const std::string& key) const { return values_.count(key) != 0; }

int SettingsStore::get(const std::string& key) const {
  auto it = values_.find(key);
  return it == values_.end() ? 0 : it->second;
}

void SettingsStore::set(const std::string& key, int value) { values_[key] = value; }

void SettingsStore::deleteKey(const std::string& key) { values_.erase(key); }

void SettingsStore::deleteAll() { values_.clear(); }

void SettingsStore::setMergeRule(const std::string& key, Merge rule) { rules_[key] = rule; }

bool SettingsStore::save() {
  if (file_.empty()) return true;
  std::string why;
  const bool ok = writable_ && write(why);
  if (!writable_) why = "the file could not be read at the start and is not written over";
  if (!ok) {
    if (failure_.empty()) {
      ++failureRuns_;
      if (report_ && writable_)
        report_(DataError(file_.string(), "", "settings not saved (" + why + "); the old file is kept, the next save tries again").what());
    }
    failure_ = why;
    return false;
  }
  if (!failure_.empty() && report_) report_(file_.string() + ": settings saved again");
  failure_.clear();
  if (afterSave_) afterSave_();
  return true;
}

std::map<std::string, int> SettingsStore::merged(const std::map<std::string, int>& onDisk) const {
  std::set<std::string> keys;
  for (const auto* m : {&values_, &synced_, &onDisk})
    for (const auto& kv : *m) keys.insert(kv.first);
  auto find = [](const std::map<std::string, int>& m, const std::string& k) -> std::optional<int> {
    auto it = m.find(k);
    return it == m.end() ? std::nullopt : std::optional<int>(it->second);
  };
  std::map<std::string, int> out;
  for (const std::string& k : keys) {
    const std::optional<int> mine = find(values_, k), before = find(synced_, k), theirs = find(onDisk, k);
    std::optional<int> v = mine != before ? mine : theirs;
    auto rule = rules_.find(k);
    const Merge how = rule == rules_.end() ? Merge::Newest : rule->second;
    if (how == Merge::Highest && mine && theirs) v = std::max(*mine, *theirs);
    if (how != Merge::Newest && !v) v = mine ? mine : theirs;
    if (v) out[k] = *v;
  }
  return out;
}

bool SettingsStore::write(std::string& why) {
  const fs::path target = targetOf(file_);
  const fs::path parent = target.parent_path();
  if (!parent.empty()) {
    std::error_code ec;
    fs::create_directories(parent, ec);
    if (ec) {
      why = "cannot create " + parent.string() + ": " + ec.message();
      return false;
    }
  }

  // Read, merge and write under the lock, so no other copy of the game saves in between. Where
  // the lock cannot be made (a read-only folder) the write below fails on its own.
  FileLock lock(target);
  if (lock.held()) removeStaleTemporaries(target);
  std::map<std::string, int> onDisk;
  FileReadFault fault;
  if (const auto text = readDataFile(target, fault)) {
    Parsed parsed = parse(*text, file_.string());
    if (parsed.whole || !parsed.badKeys.empty()) {
      // Written broken by something else since the start: kept aside like at load, never lost.
      std::string said;
      if (!keepAside(target, said)) {
        why = "the file on disk is corrupt and " + said;
        return false;
      }
      if (report_)
        report_(parsed.whole ? DataError(file_.string(), parsed.whole->place, parsed.whole->problem + "; " + said).what()
                             : badKeysLine(file_.string(), parsed.badKeys, said));
    }
    onDisk = std::move(parsed.values);
  } else if (!fault.absent) {
    why = "cannot read the file on disk (" + fault.reason + ")";
    return false;
  }
  std::map<std::string, int> result = merged(onDisk);

  std::string text;
  try {
    text = json(result).dump(2) + "\n";  // std::map keeps the keys sorted
  } catch (const json::type_error&) {
    why = "a key is not valid UTF-8";
    return false;
  }

  // A name of this process's own: another copy writing at the same moment never shares it.
  const fs::path tmp = withSuffix(target, ".tmp-" + std::to_string(::getpid()));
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
  if (::rename(tmp.c_str(), target.c_str()) != 0) {
    why = "cannot replace the file: " + errnoText(errno);
    ::unlink(tmp.c_str());
    return false;
  }
  // The file now holds the merge: so does the store, and later changes are measured from it.
  values_ = result;
  synced_ = std::move(result);
  // Sync the directory so the rename itself survives a crash.
  Fd dir(::open(parent.empty() ? "." : parent.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  // EINVAL: this file system cannot sync directories.
  if (dir.fd < 0 || (::fsync(dir.fd) != 0 && errno != EINVAL)) {
    why = "cannot sync the folder: " + errnoText(errno);
    return false;
  }
  return true;
}

std::string SettingsStore::saveFailureReason() const {
  // The failures read "cannot create FILE: REASON"; the player needs only the reason.
  const std::size_t colon = failure_.rfind(": ");
  return colon == std::string::npos ? failure_ : failure_.substr(colon + 2);
}

const std::map<std::string, int>& SettingsStore::all() const { return values_; }

const fs::path& SettingsStore::file() const { return file_; }

}  // namespace platform
