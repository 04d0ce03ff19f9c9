#pragma once
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>

namespace platform {

/// Persistent named integer settings, kept in one JSON file {"key": int, ...} that is replaced
/// atomically on save, so a crash mid-save leaves either the old or the new file, never a broken one.
class SettingsStore {
 public:
  /// A store kept in memory only: load() reads nothing and save() does nothing but succeeds.
  SettingsStore();
  /// A store persisted to `file`; the file is not read until load().
  explicit SettingsStore(std::filesystem::path file);

  /// Replaces the contents with the file's. An absent file gives an empty store and no message. A
  /// corrupt file (not a JSON object of 32-bit integers) is renamed to the first free
  /// "<file>.corrupt-<N>" (never deleted or overwritten), the store starts empty, and the result is a
  /// one-line message "FILE: PLACE: PROBLEM; ..." saying where the file was moved. A file that
  /// exists but cannot be read (or a corrupt one that cannot be moved) is left in place: the store
  /// starts empty and never writes the file in this run; the message says so.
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
  /// Writes every key atomically ("<file>.tmp", fsync, rename over the file, fsync the directory),
  /// creating missing parent directories. Returns false on any failure; a failure before the rename
  /// (the only kind possible except syncing the directory) leaves the old file untouched. The values
  /// stay in memory, so the next save writes them all again. The first failure of a run of them is
  /// reported (one line), and so is the first save that works again.
  bool save();
  /// Where save failures are reported (the engine's log).
  void setReporter(std::function<void(const std::string&)> report) { report_ = std::move(report); }
  /// Called after each save that wrote the file (the web build writes it through to the
  /// browser's storage).
  void setSavedHook(std::function<void()> saved) { saved_ = std::move(saved); }
  /// False after load() found a file it must not write over.
  bool writable() const { return writable_; }
  /// Every key and value, sorted by key.
  const std::map<std::string, int>& all() const;
  /// The file the store is persisted to (empty for a memory-only store).
  const std::filesystem::path& file() const;

 private:
  bool write(std::string& why);

  std::filesystem::path file_;
  std::map<std::string, int> values_;
  std::function<void(const std::string&)> report_;
  std::function<void()> saved_;
  bool writable_ = true;
  bool failing_ = false;
};

}  // namespace platform
