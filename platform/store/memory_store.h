#pragma once

#include "platform/store/table_store.h"

namespace platform {

// The store without a disk: unit tests use it, and the game falls back to it for one run when the
// profile file cannot be opened. Same reads, mismatch rule and scopes as the disk store.
class MemoryStore final : public TableStore {
 public:
  explicit MemoryStore(Log& log) : TableStore(log), log_(log) {}

  void SetInt(std::string_view key, int32_t value) override;
  void SetFloat(std::string_view key, float value) override;
  void SetText(std::string_view key, std::string_view value) override;

  void BeginScope() override;
  void EndScope() override;
  void Flush() override {}

 private:
  Log& log_;
  int scopeDepth_ = 0;
};

}  // namespace platform
