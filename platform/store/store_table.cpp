#include "platform/store/store_table.h"

#include <bit>
#include <cmath>
#include <utility>

#include "platform/core/log.h"

namespace platform {

std::string_view StoredTypeName(StoredType type) {
  switch (type) {
    case StoredType::Int:
      return "int";
    case StoredType::Float:
      return "float";
    case StoredType::Text:
      return "text";
  }
  return "unknown";
}

std::string StoreTable::GetText(std::string_view key, std::string_view fallback) const {
  const StoreEntry* entry = Find(key, StoredType::Text);
  return entry != nullptr ? entry->text : std::string(fallback);
}

// Hands out a view into the entry's own text, without a copy, so a later SetText on the same key
// can leave it dangling. On a miss `out` is left untouched.
bool StoreTable::PeekText(std::string_view key, std::string_view& out) const {
  const StoreEntry* entry = Find(key, StoredType::Text);
  if (entry == nullptr) {
    return false;
  }
  out = entry->text;
  return true;
}

std::optional<StoredType> StoreTable::TypeOf(std::string_view key) const {
  // Lookup rather than Find: asking for the type names no wanted type, so no mismatch is logged.
  const StoreSlot* slot = Lookup(key);
  if (slot == nullptr) {
    return std::nullopt;
  }
  return slot->second.type;
}

StoreSlot* StoreTable::SetInt(std::string_view key, int32_t value) {
  return Store(key, StoredType::Int, static_cast<uint32_t>(value), {});
}

StoreSlot* StoreTable::SetFloat(std::string_view key, float value) {
  if (!std::isfinite(value)) {
    // An infinite or undefined balance would stick for good: the profile keeps what it had.
    std::string line = "store: refused to save ";
    line.append(std::isnan(value) ? "NaN" : (value > 0 ? "infinity" : "-infinity"));
    line.append(" as \"");
    line.append(key);
    line.append("\"; it keeps its value");
    log_.EngineError(line);
    return nullptr;
  }
  return Store(key, StoredType::Float, std::bit_cast<uint32_t>(value), {});
}

StoreSlot* StoreTable::SetText(std::string_view key, std::string_view value) {
  return Store(key, StoredType::Text, 0, value);
}

void StoreTable::Load(std::string key, StoreEntry entry) {
  entry.unsaved = false;
  // Only a new key counts. Replacing a value keeps its node, so cached slots still point at it.
  if (entries_.insert_or_assign(std::move(key), std::move(entry)).second) {
    ++keysAdded_;
  }
}

inline bool StoreTable::Recall(const RecentKey& recent, std::string_view key, StoreSlot*& slot) const {
  if (recent.data != key.data() || recent.size != key.size()) {
    return false;
  }
  if (recent.slot != nullptr && SameText(recent.slot->first.data(), key.data(), key.size())) {
    slot = recent.slot;
    return true;
  }
  if (recent.slot == nullptr && recent.keysAdded == keysAdded_ && recent.absent == key) {
    slot = nullptr;
    return true;
  }
  return false;
}

StoreSlot* StoreTable::Lookup(std::string_view key) const {
  // A key is looked for in its own place (inline, by Find) and then in the other three of its group
  // of four. One found elsewhere swaps into its own place, so the keys read every frame that file
  // into one group settle each in its place; which keys share a group changes with every build, as
  // the literals move.
  const size_t own = RecentIndex(key);
  const size_t group = own & ~(kRecentWays - 1);
  StoreSlot* slot = nullptr;
  if (Recall(recent_[own], key, slot)) {
    return slot;
  }
  for (size_t i = group; i < group + kRecentWays; ++i) {
    if (i != own && Recall(recent_[i], key, slot)) {
      std::swap(recent_[i], recent_[own]);
      return slot;
    }
  }
  // The table's nodes are its own; the cache hands them back for writing too.
  auto& entries = const_cast<Map&>(entries_);
  auto it = entries.find(key);
  slot = it != entries.end() ? &*it : nullptr;
  // The key takes its own place; what was there moves to an empty place of the group, or else to
  // each of the other three in turn, whose key goes.
  size_t spare = own;
  for (size_t i = group; i < group + kRecentWays && spare == own; ++i) {
    if (i != own && recent_[i].data == nullptr) {
      spare = i;
    }
  }
  if (spare == own) {
    spare = group + (own - group + 1 + evictions_++ % (kRecentWays - 1)) % kRecentWays;
  }
  std::swap(recent_[own], recent_[spare]);
  RecentKey& recent = recent_[own];
  recent.data = key.data();
  recent.size = key.size();
  recent.slot = slot;
  recent.keysAdded = keysAdded_;
  if (slot == nullptr) {
    recent.absent.assign(key);
  }
  return slot;
}

const StoreEntry* StoreTable::FindSlow(std::string_view key, StoredType wanted) const {
  const StoreSlot* slot = Lookup(key);
  if (slot == nullptr) {
    return nullptr;
  }
  const StoreEntry& entry = slot->second;
  if (entry.type == wanted) {
    return &entry;
  }
  const auto readerBit = static_cast<uint8_t>(1U << static_cast<unsigned>(wanted));
  if ((entry.mismatchLogged & readerBit) == 0) {
    entry.mismatchLogged |= readerBit;
    std::string line = "store: key \"";
    line.append(key);
    line.append("\" holds a ");
    line.append(StoredTypeName(entry.type));
    line.append(" but was read as ");
    line.append(StoredTypeName(wanted));
    line.append("; the reader's default is used");
    log_.EngineError(line);
  }
  return nullptr;
}

StoreSlot* StoreTable::Store(std::string_view key, StoredType type, uint32_t bits, std::string_view text) {
  StoreSlot* slot = Lookup(key);
  if (slot == nullptr) {
    slot = &*entries_.emplace(std::string(key), StoreEntry{}).first;
    // Lookup's record of this key as absent goes stale with the raised count, so the next read
    // finds the new slot.
    ++keysAdded_;
  } else {
    const StoreEntry& old = slot->second;
    // Floats are compared by bit pattern, so writing -0.0 over 0.0 counts as a change.
    if (old.type == type && old.bits == bits && old.text == text) {
      return nullptr;
    }
  }
  StoreEntry& entry = slot->second;
  entry.type = type;
  entry.bits = bits;
  entry.text.assign(text);
  // The entry may hold another type now, so each reader type may log a mismatch once more.
  entry.mismatchLogged = 0;
  return slot;
}

}  // namespace platform
