#pragma once

#include <nlohmann/json.hpp>

namespace platform {

// A loosely typed value: what scene files, button bindings, timed invocations and the scenario
// driver pass to registered fields and operations.
using Value = nlohmann::json;

}  // namespace platform
