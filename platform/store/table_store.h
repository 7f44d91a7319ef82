#pragma once

#include <string>
#include <utility>

#include "platform/store/key_value_store.h"
#include "platform/store/store_table.h"

namespace platform {

// The reads both backends share: every read is answered from the in-memory table, so the backends
// differ only in where their writes go and how they commit.
class TableStore : public KeyValueStore {
 public:
  [[nodiscard]] int32_t GetInt(std::string_view key, int32_t fallback) const final {
    return table_.GetInt(key, fallback);
  }
  [[nodiscard]] float GetFloat(std::string_view key, float fallback) const final {
    return table_.GetFloat(key, fallback);
  }
  [[nodiscard]] std::string GetText(std::string_view key, std::string_view fallback) const final {
    return table_.GetText(key, fallback);
  }
  [[nodiscard]] bool PeekText(std::string_view key, std::string_view& out) const final {
    return table_.PeekText(key, out);
  }
  [[nodiscard]] std::optional<StoredType> TypeOf(std::string_view key) const final { return table_.TypeOf(key); }

 protected:
  explicit TableStore(Log& log) : table_(log) {}

  // The backends write through these, so that every change is counted; each returns the slot that
  // changed, nullptr when nothing did.
  StoreSlot* WriteInt(std::string_view key, int32_t value) { return Counted(table_.SetInt(key, value)); }
  StoreSlot* WriteFloat(std::string_view key, float value) { return Counted(table_.SetFloat(key, value)); }
  StoreSlot* WriteText(std::string_view key, std::string_view value) { return Counted(table_.SetText(key, value)); }
  void Load(std::string key, StoreEntry entry) {
    table_.Load(std::move(key), std::move(entry));
    CountWrite();
  }

 private:
  StoreSlot* Counted(StoreSlot* changed) {
    if (changed != nullptr) {
      CountWrite();
    }
    return changed;
  }

  StoreTable table_;
};

}  // namespace platform
