#pragma once

#include <string>

namespace platform {

// Who the running application is, as the system that installed it knows it.
struct AppIdentity {
  std::string identifier;  // the installed package, "com.tidereel.hookcaster"
  std::string installer;   // the store that installed it; empty when no store did (a local build)
};

}  // namespace platform
