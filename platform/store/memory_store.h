#pragma once

#include "platform/store/key_value_store.h"
#include "platform/store/store_table.h"

namespace platform {

// The store without a disk: unit tests use it, and the game falls back to it for one run when the
// profile file cannot be opened. Same reads, mismatch rule and scopes as the disk store.
class MemoryStore final : public KeyValueStore {
 public:
  explicit MemoryStore(Log& log) : log_(log), table_(log) {}

  [[nodiscard]] int32_t GetInt(std::string_view key, int32_t fallback) const override;
  [[nodiscard]] float GetFloat(std::string_view key, float fallback) const override;
  [[nodiscard]] std::string GetText(std::string_view key, std::string_view fallback) const override;
  [[nodiscard]] bool PeekText(std::string_view key, std::string_view& out) const override;
  [[nodiscard]] std::optional<StoredType> TypeOf(std::string_view key) const override;

  void SetInt(std::string_view key, int32_t value) override;
  void SetFloat(std::string_view key, float value) override;
  void SetText(std::string_view key, std::string_view value) override;

  void BeginScope() override;
  void EndScope() override;
  void Flush() override {}

 private:
  Log& log_;
  StoreTable table_;
  int scopeDepth_ = 0;
};

}  // namespace platform
