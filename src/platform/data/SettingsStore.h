// SPDX-License-Identifier: MIT
#pragma once
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>

namespace platform {

/// Persistent named integer settings, kept in one JSON file {"key": int, ...} that is replaced
/// atomically on save, so a crash mid-save leaves either the old or the new file, never a broken one.
/// Several copies of the game may share the file: each save takes an advisory lock (flock on
/// "<file>.lock"), reads what the others saved, merges (mergeRule) and writes through a temporary
/// file of its own process.
class SettingsStore {
 public:
  /// How a save combines this store's value of a key with the one another copy of the game saved
  /// since this store last read or wrote the file.
  enum class Merge {
    Newest,   ///< the value written last wins: this store's if it changed the key, else the file's
    Highest,  ///< a value that only grows: the larger of the two, and a key never disappears
    Kept,     ///< a key whose presence counts: once in either, it stays (the value as Newest)
  };

  /// A store kept in memory only: load() reads nothing and save() does nothing but succeeds.
  SettingsStore();
  /// A store persisted to `file`; the file is not read until load(). A file that is a symbolic
  /// link is read and written through to its target; the link stays.
  explicit SettingsStore(std::filesystem::path file);

  /// Replaces the contents with the file's. An absent file gives an empty store and no message.
  /// A file that is not a JSON object at all is renamed to the first free "<file>.corrupt-<N>"
  /// (never deleted or overwritten) and the store starts empty; a key whose value is not a 32-bit
  /// integer reads as absent and the others are kept, the original file being kept aside the same
  /// way. The result is then one line "FILE: PLACE: PROBLEM; ..." saying where the file went. A
  /// file that exists but cannot be read (permissions, not a regular file, larger than
  /// kMaxDataFileBytes), or a corrupt one that cannot be moved, is left in place: the store starts
  /// empty and never writes the file in this run; the message says so. Temporary files left by a
  /// copy of the game killed mid-save are removed.
  std::optional<std::string> load();
  /// Whether `key` has a value.
  bool has(const std::string& key) const;
  /// The value of `key`, 0 when absent.
  int get(const std::string& key) const;
  /// Sets `key` to `value` (in memory until save()).
  void set(const std::string& key, int value);
  /// Removes `key`, if present.
  void deleteKey(const std::string& key);
  /// Removes every key.
  void deleteAll();
  /// How save() merges `key` with another copy's value (Merge::Newest unless set).
  void setMergeRule(const std::string& key, Merge rule);
  /// Merges with the file and writes every key atomically ("<file>.tmp-<pid>", fsync, rename over
  /// the file, fsync the directory) under the lock, creating missing parent directories; the
  /// merged values are then the store's. Returns false on any failure; a failure before the rename
  /// (the only kind possible except syncing the directory) leaves the old file untouched. The
  /// values stay in memory, so the next save writes them all again. The first failure of a run of
  /// them is reported (one line), and so is the first save that works again.
  bool save();
  /// Where save failures are reported (the engine's log).
  void setReporter(std::function<void(const std::string&)> report) { report_ = std::move(report); }
  /// Called after every save that wrote the file (a host that must flush its storage hooks here).
  void setAfterSave(std::function<void()> afterSave) { afterSave_ = std::move(afterSave); }
  /// False after load() found a file it must not write over.
  bool writable() const { return writable_; }
  /// Why the last save failed ("cannot create …: No space left on device"); empty while saves work.
  const std::string& saveFailure() const { return failure_; }
  /// The system's short reason for the last failure ("No space left on device"), for the player.
  std::string saveFailureReason() const;
  /// How many runs of failed saves there have been: it goes up at the first failure of each run,
  /// so a notice shown once per run compares it with the count it last showed.
  int saveFailureRuns() const { return failureRuns_; }
  /// Every key and value, sorted by key.
  const std::map<std::string, int>& all() const;
  /// The file the store is persisted to (empty for a memory-only store).
  const std::filesystem::path& file() const;

 private:
  bool write(std::string& why);
  std::map<std::string, int> merged(const std::map<std::string, int>& onDisk) const;

  std::filesystem::path file_;
  std::map<std::string, int> values_;
  // The values as this store last read or wrote them: a key that differs from here was changed
  // by this copy of the game, one that does not takes what the others saved.
  std::map<std::string, int> synced_;
  std::map<std::string, Merge> rules_;
  std::function<void(const std::string&)> report_;
  std::function<void()> afterSave_;
  std::string failure_;
  int failureRuns_ = 0;
  bool writable_ = true;
};

}  // namespace platform
