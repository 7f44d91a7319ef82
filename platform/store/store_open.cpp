// Opening the profile: holding it for this program, checking it, and moving aside what cannot be
// used, so that nothing found on disk is ever deleted.
#include <ctime>
#include <filesystem>
#include <memory>
#include <string>

#include "platform/core/log.h"
#include "platform/store/memory_store.h"
#include "platform/store/profile_lock.h"
#include "platform/store/sqlite_store.h"

namespace platform {

namespace {

// Files SQLite may keep beside the store. A log left behind would be replayed onto a fresh file,
// so they move aside together with it.
constexpr const char* kSideSuffixes[] = {"-wal", "-shm", "-journal"};

std::string LocalStamp() {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char buffer[32];
  std::strftime(buffer, sizeof buffer, "%Y%m%d-%H%M%S", &local);
  return buffer;
}

// Renames the store and its side files to `<path>.corrupt-YYYYMMDD-HHMMSS` (plus a number if that
// name is taken). Nothing is ever deleted.
bool MoveAside(const std::string& path, std::string& aside, std::string& failure) {
  namespace fs = std::filesystem;
  const std::string base = path + ".corrupt-" + LocalStamp();
  aside = base;
  std::error_code ec;
  for (int n = 2; fs::exists(aside, ec) || fs::exists(aside + "-wal", ec); ++n) {
    aside = base + "-" + std::to_string(n);
  }
  fs::rename(path, aside, ec);
  if (ec) {
    failure = "cannot rename " + path + ": " + ec.message();
    return false;
  }
  for (const char* suffix : kSideSuffixes) {
    const std::string side = path + suffix;
    if (fs::exists(side, ec)) {
      fs::rename(side, aside + suffix, ec);
      if (ec) {
        failure = "cannot rename " + side + ": " + ec.message();
        return false;
      }
    }
  }
  return true;
}

bool EnsureParentFolder(const std::string& path, std::string& failure) {
  namespace fs = std::filesystem;
  const fs::path parent = fs::path(path).parent_path();
  if (parent.empty()) {
    return true;
  }
  std::error_code ec;
  fs::create_directories(parent, ec);
  if (ec) {
    failure = "cannot create folder " + parent.string() + ": " + ec.message();
    return false;
  }
  return true;
}

std::unique_ptr<KeyValueStore> FallBackToMemory(const std::string& path, const std::string& reason, Log& log) {
  log.EngineError("store: cannot use " + path + " (" + reason +
                  "); the profile is kept in memory only for this run and will not be saved");
  return std::make_unique<MemoryStore>(log, true);
}

}  // namespace

std::unique_ptr<KeyValueStore> OpenSqliteStore(const std::string& path, Log& log, const SqliteStoreOptions& options,
                                               std::string* inUse) {
  std::string reason;
  if (!EnsureParentFolder(path, reason)) {
    return FallBackToMemory(path, reason, log);
  }
  auto lock = std::make_unique<ProfileLock>();
  std::string holder;
  switch (lock->Acquire(path, holder)) {
    case ProfileLock::Result::Held:
      break;
    case ProfileLock::Result::InUse: {
      const std::string message = "the profile " + path + " is in use by " + holder + "; close it there first";
      log.EngineError("store: " + message);
      if (inUse != nullptr) {
        *inUse = message;
      }
      return nullptr;
    }
    case ProfileLock::Result::NoLock:
      // Where no lock file can be made the store cannot write either; opening says why.
      log.EngineError("store: " + path + " cannot be held for this program alone (" + holder + ")");
      lock.reset();
      break;
  }
  std::unique_ptr<SqliteStore> store;
  SqliteStore::OpenStatus status = SqliteStore::Open(path, log, options, store, reason);
  if (status == SqliteStore::OpenStatus::Unsound) {
    std::string aside;
    std::string failure;
    if (!MoveAside(path, aside, failure)) {
      return FallBackToMemory(path, "not a sound profile: " + reason + "; " + failure, log);
    }
    log.EngineError("store: " + path + " is not a sound profile (" + reason + "); moved it to " + aside +
                    " and starting with an empty profile");
    status = SqliteStore::Open(path, log, options, store, reason);
  }
  if (status != SqliteStore::OpenStatus::Opened) {
    return FallBackToMemory(path, reason, log);
  }
  store->KeepLock(std::move(lock));
  return store;
}

std::unique_ptr<KeyValueStore> OpenSqliteStore(const std::string& path, Log& log, std::string* inUse) {
  return OpenSqliteStore(path, log, SqliteStoreOptions{}, inUse);
}

}  // namespace platform
