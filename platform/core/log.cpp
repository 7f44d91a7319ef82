#include "platform/core/log.h"

namespace platform {

void Log::Write(LogLevel level, std::string_view line) {
  if (!enabled_) {
    return;
  }
  for (const Sink& sink : sinks_) {
    sink(level, line);
  }
}

}  // namespace platform
