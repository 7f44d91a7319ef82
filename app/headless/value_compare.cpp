/*
 * Judges whether an answer matches what a scenario expects. CompareValues chooses the path by
 * operator: SameValue for = and !=, a regular expression search for ~, and Order for the four
 * ordering signs. Its return value only says whether the comparison could be made, and `holds`
 * carries the verdict, so `holds` has meaning only after a true return. No state is kept between
 * calls.
 */
#include "app/headless/value_compare.h"

#include <regex>

namespace app {

namespace {
bool SameValue(const platform::Value& a, const platform::Value& b) {
  if (a.is_number() && b.is_number()) {
    // The recursion below carries this comparison as doubles into nested values, so [1, [2]]
    // equals [1.0, [2.0]].
    return a.get<double>() == b.get<double>();
  }
  if (a.is_array() && b.is_array()) {
    if (a.size() != b.size()) {
      return false;
    }
    for (size_t i = 0; i < a.size(); ++i) {
      if (!SameValue(a[i], b[i])) {
        return false;
      }
    }
    return true;
  }
  if (a.is_object() && b.is_object()) {
    if (a.size() != b.size()) {
      return false;
    }
    const auto items = a.items();
    // The sizes already match, so finding each key of `a` in `b` is enough, and member order plays
    // no part.
    return std::all_of(items.begin(), items.end(), [&b](const auto& item) {
      const auto other = b.find(item.key());
      return other != b.end() && SameValue(item.value(), *other);
    });
  }
  return a == b;
}

// -1, 0 or 1; false when the two cannot be ordered.
bool Order(const platform::Value& a, const platform::Value& b, int& order) {
  if (a.is_number() && b.is_number()) {
    const double x = a.get<double>();
    const double y = b.get<double>();
    order = x < y ? -1 : (x > y ? 1 : 0);
    return true;
  }
  if (a.is_string() && b.is_string()) {
    const int c = a.get<std::string>().compare(b.get<std::string>());
    order = c < 0 ? -1 : (c > 0 ? 1 : 0);
    return true;
  }
  return false;
}
}  // namespace

bool IsCompareOperator(std::string_view op) {
  return op == "=" || op == "!=" || op == "<" || op == "<=" || op == ">" || op == ">=" || op == "~";
}

bool CompareValues(const platform::Value& actual, std::string_view op, const platform::Value& expected, bool& holds,
                   std::string& error) {
  if (op == "=" || op == "!=") {
    // For != the right side is false, so two different values give false == false and the
    // comparison holds.
    holds = SameValue(actual, expected) == (op == "=");
    return true;
  }
  if (op == "~") {
    if (!expected.is_string()) {
      error = "~ takes a regular expression in double quotes";
      return false;
    }
    const std::string text = actual.is_string() ? actual.get<std::string>() : actual.dump();
    try {
      // The search accepts a match anywhere in the text; a pattern needs ^ and $ to cover all of
      // it.
      holds = std::regex_search(text, std::regex(expected.get<std::string>()));
    } catch (const std::regex_error& e) {
      error = "bad regular expression " + expected.dump() + ": " + e.what();
      return false;
    }
    return true;
  }
  int order = 0;
  // = and ~ have returned by now, so what passes this check is one of the four ordering signs.
  if (!IsCompareOperator(op)) {
    error = "unknown comparison '" + std::string(op) + "'";
    return false;
  }
  if (!Order(actual, expected, order)) {
    error = "cannot order " + actual.dump() + " and " + expected.dump();
    return false;
  }
  holds =
      (op == "<" && order < 0) || (op == "<=" && order <= 0) || (op == ">" && order > 0) || (op == ">=" && order >= 0);
  return true;
}

}  // namespace app
