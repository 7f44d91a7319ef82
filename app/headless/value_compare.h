#pragma once

#include <string>
#include <string_view>

#include "platform/core/value.h"

namespace app {

// Compares what a command answered with what a scenario expects. `op` is one of = != < <= > >= ~.
// Numbers compare by value (0 equals 0.0), lists and objects member by member; < and friends order
// numbers or texts; ~ searches the regular expression `expected` in the value as text (a text as it
// is, anything else as JSON). False with `error` when the comparison cannot be made.
bool CompareValues(const platform::Value& actual, std::string_view op, const platform::Value& expected, bool& holds,
                   std::string& error);

bool IsCompareOperator(std::string_view op);

}  // namespace app
