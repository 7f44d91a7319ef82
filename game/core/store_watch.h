#pragma once

#include <cstdint>
#include <string_view>

#include "platform/store/key_value_store.h"

namespace game {

// Remembers the store as a reader last read it. The store counts the writes that changed a value,
// so while the same store keeps the count it had then, everything the reader read from it still
// holds: a reader that runs every frame need not read, nor decide, again.
class StoreWatch {
 public:
  // Whether `store` is the store last seen and no write has changed it since.
  [[nodiscard]] bool Unchanged(const platform::KeyValueStore& store) const {
    return &store == store_ && store.writes() == writes_;
  }
  // What the reader read from `store` holds as of now.
  void Saw(const platform::KeyValueStore& store) {
    store_ = &store;
    writes_ = store.writes();
  }
  // The reader depends on something besides the store that changed: it must read again.
  void Forget() { store_ = nullptr; }

 private:
  const platform::KeyValueStore* store_ = nullptr;
  uint64_t writes_ = 0;
};

// One int or float of the profile that is read every frame, read from the store again only after
// a write changed the store. A key read with another type gives its fallback, as a read does, and
// logs as the store does: once, until the key is written again.
template <typename T>
class StoredValue {
 public:
  [[nodiscard]] T Get(const platform::KeyValueStore& store, std::string_view key, T fallback) {
    if (!watch_.Unchanged(store)) {
      value_ = Read(store, key, fallback);
      watch_.Saw(store);
    }
    return value_;
  }

 private:
  static int32_t Read(const platform::KeyValueStore& store, std::string_view key, int32_t fallback) {
    return store.GetInt(key, fallback);
  }
  static float Read(const platform::KeyValueStore& store, std::string_view key, float fallback) {
    return store.GetFloat(key, fallback);
  }

  StoreWatch watch_;
  T value_{};
};

}  // namespace game
