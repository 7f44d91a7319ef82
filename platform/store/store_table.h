#pragma once

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>

#include "platform/store/key_value_store.h"

namespace platform {

// One stored value. Ints and floats share `bits` (a float keeps its exact 32-bit pattern, so NaN
// payloads and -0.0 come back unchanged); only text uses `text`.
struct StoreEntry {
  StoredType type = StoredType::Int;
  uint32_t bits = 0;
  std::string text;
  // Changed in memory but not yet committed to disk (the disk backend retries these).
  bool unsaved = false;
  // One bit per reader type that has already been told about a type mismatch on this key, so a
  // wrong read inside the frame loop writes one log line, not sixty a second.
  mutable uint8_t mismatchLogged = 0;
};

using StoreSlot = std::pair<const std::string, StoreEntry>;

// The in-memory table behind both store backends: typed reads with the mismatch rule, and writes
// that report whether anything changed. Lookups take a string_view and never allocate. Used from
// the main thread only: even a read may file the key among the recent ones.
class StoreTable {
 public:
  explicit StoreTable(Log& log) : log_(log) {}

  [[nodiscard]] int32_t GetInt(std::string_view key, int32_t fallback) const {
    const StoreEntry* entry = Find(key, StoredType::Int);
    return entry != nullptr ? static_cast<int32_t>(entry->bits) : fallback;
  }
  [[nodiscard]] float GetFloat(std::string_view key, float fallback) const {
    const StoreEntry* entry = Find(key, StoredType::Float);
    return entry != nullptr ? std::bit_cast<float>(entry->bits) : fallback;
  }
  [[nodiscard]] std::string GetText(std::string_view key, std::string_view fallback) const;
  [[nodiscard]] bool PeekText(std::string_view key, std::string_view& out) const;
  [[nodiscard]] std::optional<StoredType> TypeOf(std::string_view key) const;

  // Stores a value; returns its slot when the key's type or bits changed, nullptr when the key
  // already held exactly this value (the caller then skips the disk). A float that is not finite is
  // refused with an engine line and nullptr.
  StoreSlot* SetInt(std::string_view key, int32_t value);
  StoreSlot* SetFloat(std::string_view key, float value);
  StoreSlot* SetText(std::string_view key, std::string_view value);

  // Puts a row read from disk at open; it is not marked unsaved.
  void Load(std::string key, StoreEntry entry);

  [[nodiscard]] std::size_t Size() const { return entries_.size(); }

 private:
  struct KeyHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view key) const noexcept { return std::hash<std::string_view>{}(key); }
  };
  // Keys are never removed, so a slot, once made, stays at its address for the table's life.
  using Map = std::unordered_map<std::string, StoreEntry, KeyHash, std::equal_to<>>;

  // A recent look-up, filed by where the key's text lay: the game reads the same literal keys
  // ("stage", "tili", ...) every frame. A hit still compares the text itself, so a different key
  // that happens to lie at the same address is told apart; a miss holds while no key was added.
  struct RecentKey {
    const char* data = nullptr;
    std::size_t size = 0;
    StoreSlot* slot = nullptr;  // null: the key was absent
    uint64_t keysAdded = 0;     // `keysAdded_` when an absent key was looked up
    // The absent key's text: a reused buffer may spell a key that is present.
    std::string absent;
  };
  // Room for every key a profile holds (a few dozen) with few of them sharing a place.
  static constexpr int kRecentBits = 8;
  static constexpr std::size_t kRecentKeys = std::size_t{1} << kRecentBits;
  static constexpr std::size_t kRecentWays = 4;  // the places of a group, one of them a key's own (see Lookup)

  // The entry of `key` when it holds `wanted`; logs a mismatch once and returns nullptr otherwise.
  // Inline up to the first of the key's recent places: the game reads a dozen keys every frame.
  const StoreEntry* Find(std::string_view key, StoredType wanted) const {
    const RecentKey& recent = recent_[RecentIndex(key)];
    if (recent.data == key.data() && recent.size == key.size() && recent.slot != nullptr &&
        SameText(recent.slot->first.data(), key.data(), key.size()) && recent.slot->second.type == wanted) {
      return &recent.slot->second;
    }
    return FindSlow(key, wanted);
  }
  const StoreEntry* FindSlow(std::string_view key, StoredType wanted) const;
  // Fibonacci hashing of the whole address: literals lie packed byte by byte, so even the lowest
  // bits tell neighbours apart.
  static std::size_t RecentIndex(std::string_view key) {
    constexpr uint64_t kGolden = 0x9E3779B97F4A7C15ULL;
    const auto address = reinterpret_cast<uintptr_t>(key.data());
    return static_cast<std::size_t>((address * kGolden) >> (64 - kRecentBits));
  }
  // Keys are a few words long: compared in a few loads, without a call. The last load of each size
  // ends at the key's end and may overlap the one before it.
  static bool SameText(const char* a, const char* b, std::size_t n) {
    const auto load8 = [](const char* p) {
      uint64_t v = 0;
      std::memcpy(&v, p, sizeof v);
      return v;
    };
    const auto load4 = [](const char* p) {
      uint32_t v = 0;
      std::memcpy(&v, p, sizeof v);
      return v;
    };
    if (n >= 8) {
      for (std::size_t i = 0; i + 8 <= n; i += 8) {
        if (load8(a + i) != load8(b + i)) {
          return false;
        }
      }
      return load8(a + n - 8) == load8(b + n - 8);
    }
    if (n >= 4) {
      return load4(a) == load4(b) && load4(a + n - 4) == load4(b + n - 4);
    }
    for (; n > 0; --n, ++a, ++b) {
      if (*a != *b) {
        return false;
      }
    }
    return true;
  }
  // The slot of `key`, or null when the table does not hold it.
  StoreSlot* Lookup(std::string_view key) const;
  // Whether `recent` answers for `key` (with its slot, null for absent).
  bool Recall(const RecentKey& recent, std::string_view key, StoreSlot*& slot) const;
  StoreSlot* Store(std::string_view key, StoredType type, uint32_t bits, std::string_view text);

  Log& log_;
  Map entries_;
  uint64_t keysAdded_ = 0;
  mutable std::array<RecentKey, kRecentKeys> recent_{};
  mutable std::size_t evictions_ = 0;  // turns the place a displaced recent key moves to
};

// "int", "float" or "text", for log lines.
std::string_view StoredTypeName(StoredType type);

}  // namespace platform
