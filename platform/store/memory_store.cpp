/*
 * Writes go straight to the inherited table; the slot each Write call returns is dropped, as there
 * is no disk to queue it for.
 */
#include "platform/store/memory_store.h"

#include "platform/core/log.h"

namespace platform {

void MemoryStore::SetInt(std::string_view key, int32_t value) {
  WriteInt(key, value);
}

void MemoryStore::SetFloat(std::string_view key, float value) {
  WriteFloat(key, value);
}

void MemoryStore::SetText(std::string_view key, std::string_view value) {
  WriteText(key, value);
}

void MemoryStore::BeginScope() {
  // The depth only lets EndScope detect an unmatched call; it delays no write.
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
