// The persistent key-value settings store: integer, float and text keys in one SQLite file.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class StoreKind { Int, Float, Text };

/// Keys hold one kind at a time; writing a key with another kind replaces it.
/// Every write is committed before the call returns (WAL, synchronous NORMAL).
/// Not thread-safe: used from the game thread only.
class SettingsStore {
 public:
  /// The longest text value read or written; a longer stored one reads as absent (logged) and
  /// is left as stored. Far above anything the game writes, far below what could hurt.
  static constexpr size_t kMaxTextBytes = size_t{1} << 20;

  /// Opens or creates the store at `path` (parent folders are made). A regular file that is not
  /// a valid store is renamed aside (never deleted), logged, and a fresh store is made in its
  /// place. Anything else that keeps the file from being used (not a regular file, no
  /// permission, read-only, busy) is said in one line and the file is left alone: the store
  /// returned then lives in memory (`persistent()` false), holding a copy of the file's values
  /// when they can be read. Null only when not even a store in memory can be made.
  static std::unique_ptr<SettingsStore> open(const std::filesystem::path& path);
  /// A store that lives in memory only (tests, or a last resort when the disk fails).
  static std::unique_ptr<SettingsStore> openInMemory();

  ~SettingsStore();
  SettingsStore(const SettingsStore&) = delete;
  SettingsStore& operator=(const SettingsStore&) = delete;

  /// Absent, or stored with another kind: nullopt.
  std::optional<int64_t> getInt(std::string_view key) const;
  std::optional<double> getFloat(std::string_view key) const;
  std::optional<std::string> getText(std::string_view key) const;
  std::optional<StoreKind> kindOf(std::string_view key) const;
  bool has(std::string_view key) const;
  std::vector<std::string> keys() const;

  /// Each returns false (and logs) when the write could not be committed.
  bool setInt(std::string_view key, int64_t value);
  bool setFloat(std::string_view key, double value);
  bool setText(std::string_view key, std::string_view value);
  bool remove(std::string_view key);
  bool clear();
  /// Adds a line to the store's history, with the writes of the open transaction (or on its own);
  /// the newest 256 lines are kept.
  bool appendJournal(std::string_view entry);
  /// The kept history, oldest first.
  std::vector<std::string> journal() const;
  /// Writes are already durable; this checkpoints the journal into the main file.
  bool save();

  /// False for a store in memory: nothing written to it outlives the run.
  bool persistent() const;
  /// Empty for an in-memory store.
  const std::filesystem::path& path() const { return path_; }
  /// Where a damaged file found at open() was moved, if one was.
  const std::optional<std::filesystem::path>& setAside() const { return setAside_; }

 private:
  friend class StoreTransaction;
  struct Impl;
  explicit SettingsStore(std::unique_ptr<Impl> impl);
  static std::unique_ptr<SettingsStore> openReadOnlyCopy(const std::filesystem::path& path,
                                                         const std::string& why);
  bool writable() const;
  bool beginTransaction();
  bool endTransaction(bool commit);

  std::unique_ptr<Impl> impl_;
  std::filesystem::path path_;
  std::optional<std::filesystem::path> setAside_;
};

/// Groups writes so that a crash keeps all of them or none. A scope inside another joins it;
/// a scope left without commit() undoes the whole group.
class StoreTransaction {
 public:
  explicit StoreTransaction(SettingsStore& store);
  ~StoreTransaction();
  StoreTransaction(const StoreTransaction&) = delete;
  StoreTransaction& operator=(const StoreTransaction&) = delete;
  /// False (and nothing of the group kept) when a write in it or the commit failed.
  bool commit();

 private:
  SettingsStore& store_;
  bool open_;
};

/// $XDG_DATA_HOME/<game>/save.db, or ~/.local/share/<game>/save.db.
std::filesystem::path defaultSavePath(std::string_view game);

}  // namespace engine
