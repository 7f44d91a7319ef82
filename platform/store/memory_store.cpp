#include "platform/store/memory_store.h"

#include "platform/core/log.h"

namespace platform {

int32_t MemoryStore::GetInt(std::string_view key, int32_t fallback) const {
  return table_.GetInt(key, fallback);
}

float MemoryStore::GetFloat(std::string_view key, float fallback) const {
  return table_.GetFloat(key, fallback);
}

std::string MemoryStore::GetText(std::string_view key, std::string_view fallback) const {
  return table_.GetText(key, fallback);
}

bool MemoryStore::PeekText(std::string_view key, std::string_view& out) const {
  return table_.PeekText(key, out);
}

std::optional<StoredType> MemoryStore::TypeOf(std::string_view key) const {
  return table_.TypeOf(key);
}

void MemoryStore::SetInt(std::string_view key, int32_t value) {
  table_.SetInt(key, value);
}

void MemoryStore::SetFloat(std::string_view key, float value) {
  table_.SetFloat(key, value);
}

void MemoryStore::SetText(std::string_view key, std::string_view value) {
  table_.SetText(key, value);
}

void MemoryStore::BeginScope() {
  ++scopeDepth_;
}

void MemoryStore::EndScope() {
  if (scopeDepth_ == 0) {
    log_.EngineError("store: EndScope without a matching BeginScope; ignored");
    return;
  }
  --scopeDepth_;
}

std::unique_ptr<KeyValueStore> MakeMemoryStore(Log& log) {
  return std::make_unique<MemoryStore>(log);
}

}  // namespace platform
