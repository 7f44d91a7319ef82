// Helper of the kill test: writes to the store in a loop until it is killed, and reports every
// completed write of "counter" on a pipe as a 4-byte int. 0 means "store open, loop starting";
// any error line is reported as -1.
//
// Usage: store_kill_child STORE_PATH PIPE_FD
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/core/log.h"
#include "platform/store/key_value_store.h"
#include "platform/store/sqlite_store.h"

namespace {

bool Report(int fd, int32_t value) {
  return write(fd, &value, sizeof value) == static_cast<ssize_t>(sizeof value);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: store_kill_child STORE_PATH PIPE_FD\n");
    return 2;
  }
  const int fd = std::atoi(argv[2]);
  platform::Log log;
  log.AddSink([fd](platform::LogOrigin /*origin*/, platform::LogLevel level, std::string_view line) {
    std::fprintf(stderr, "store_kill_child: %.*s\n", static_cast<int>(line.size()), line.data());
    if (level == platform::LogLevel::Error) {
      Report(fd, -1);
    }
  });
  // A tiny threshold keeps the background checkpoint busy, so kills also land in the middle of it.
  auto store = platform::OpenSqliteStore(argv[1], log, platform::SqliteStoreOptions{.checkpointFrames = 8});
  int32_t counter = store->GetInt("counter", 0);
  if (!Report(fd, 0)) {
    return 3;
  }
  while (true) {
    ++counter;
    store->SetInt("counter", counter);
    if (!Report(fd, counter)) {
      return 3;
    }
    // A pair that must always be found together: never one without the other.
    {
      platform::StoreWriteScope scope(*store);
      store->SetFloat("pair_float", static_cast<float>(counter) * 0.25f);
      store->SetText("pair_text", std::to_string(counter));
      store->SetText("filler" + std::to_string(counter % 64), std::string(300, static_cast<char>('a' + counter % 26)));
    }
    // Now and then a full checkpoint, as on pause, to be killed during that too.
    if (counter % 97 == 0) {
      store->Flush();
    }
  }
}
