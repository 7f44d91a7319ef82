#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

class Log;

enum class StoredType { Int, Float, Text };

// The persistent key-value store that holds the whole player profile. Reads are answered from
// memory; every write is durable when the call returns. Main thread only.
class KeyValueStore {
 public:
  virtual ~KeyValueStore() = default;

  // A key that is absent, or was written with another type, gives `fallback` (a type mismatch also
  // writes a log line). Defaults are never written back.
  [[nodiscard]] virtual int32_t GetInt(std::string_view key, int32_t fallback) const = 0;
  [[nodiscard]] virtual float GetFloat(std::string_view key, float fallback) const = 0;
  [[nodiscard]] virtual std::string GetText(std::string_view key, std::string_view fallback) const = 0;
  // The text of `key` without a copy, valid until the next write; false when the key is absent or
  // holds another type (logged as GetText does). For reads every frame.
  [[nodiscard]] virtual bool PeekText(std::string_view key, std::string_view& out) const = 0;
  [[nodiscard]] virtual std::optional<StoredType> TypeOf(std::string_view key) const = 0;

  virtual void SetInt(std::string_view key, int32_t value) = 0;
  // A float that is not finite (an overflowed balance) is refused with an engine line: the key keeps
  // its value, on disk and in memory.
  virtual void SetFloat(std::string_view key, float value) = 0;
  virtual void SetText(std::string_view key, std::string_view value) = 0;

  // Groups the writes between Begin and End into one commit; scopes nest, the outermost commits.
  virtual void BeginScope() = 0;
  virtual void EndScope() = 0;

  // A full checkpoint: called when the application pauses or quits.
  virtual void Flush() = 0;

  // Whether some writes have not reached the disk (it is full, the file is locked or refuses them).
  // They stay in memory, are read back from there, and are tried again with every later write and
  // every RetryUnsaved(); the front end tells the player while this holds.
  [[nodiscard]] virtual bool SavingFails() const { return false; }
  // Tries the writes that have not reached the disk again; the front end calls it now and then.
  virtual void RetryUnsaved() {}

  // How many writes have changed a stored value so far, whoever made them (the game, a script, a
  // row loaded at open). While it stands still every read answers as before, so a reader that runs
  // every frame may keep what it read. A write of the value a key already holds, or a refused one,
  // changes nothing and is not counted.
  [[nodiscard]] uint64_t writes() const { return writes_; }

 protected:
  // A backend calls it for every write that changed the value of a key.
  void CountWrite() { ++writes_; }

 private:
  uint64_t writes_ = 0;
};

// RAII form of a write scope: a purchase that spends coins and raises a level commits both or neither.
class StoreWriteScope {
 public:
  explicit StoreWriteScope(KeyValueStore& store) : store_(store) { store_.BeginScope(); }
  ~StoreWriteScope() { store_.EndScope(); }
  StoreWriteScope(const StoreWriteScope&) = delete;
  StoreWriteScope& operator=(const StoreWriteScope&) = delete;

 private:
  KeyValueStore& store_;
};

// The real store: one SQLite file, held by this program alone while it is open. A file that is not a
// sound profile is moved aside (kept) with an error line naming both paths, and the store starts
// empty. Null when another program holds the profile; `inUse` then says so.
std::unique_ptr<KeyValueStore> OpenSqliteStore(const std::string& path, Log& log, std::string* inUse = nullptr);

// A store that lives in memory only, for unit tests.
std::unique_ptr<KeyValueStore> MakeMemoryStore(Log& log);

}  // namespace platform
