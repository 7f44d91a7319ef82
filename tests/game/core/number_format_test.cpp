#include "game/core/number_format.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace game {
namespace {

TEST(NumberFormat, GeneralFormatOfCoinsAndTokens) {
  struct Case {
    float value;
    const char* text;
  };
  const Case cases[] = {
      {0, "0"},
      {100, "100"},
      {0.5F, "0.5"},
      {1234567, "1234567"},
      {9999999, "9999999"},
      // From 10,000,000 on the counter switches to exponent form with 7 significant digits.
      {10000000, "1E+07"},
      {12345678, "1.234568E+07"},
      {-250, "-250"},
      {1e-5F, "1E-05"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FormatGeneral(c.value), c.text) << c.value;
  }
}

TEST(NumberFormat, CashHasExactlyTwoDecimals) {
  struct Case {
    float value;
    const char* text;
  };
  const Case cases[] = {
      {0, "0.00"},       {19.5F, "19.50"},
      {0.45F, "0.45"},    // stored as 0.449999988: rounded from its decimal, not its binary value
      {0.125F, "0.13"},   // halves round away from zero
      {9.995F, "10.00"},  // a carry through every digit
      {-0.001F, "0.00"},  // no "-0.00"
      {-1.5F, "-1.50"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FormatCents(c.value), c.text) << c.value;
  }
}

TEST(NumberFormat, Int32ParsingOfTexts) {
  struct Case {
    const char* text;
    std::optional<int32_t> value;
  };
  const Case cases[] = {
      {"100", 100},
      {"  42\r", 42},
      {"-7", -7},
      {"+7", 7},
      {"2147483647", 2147483647},
      {"2147483648", std::nullopt},
      {"", std::nullopt},
      {"  ", std::nullopt},
      {"12a", std::nullopt},
      {"1.5", std::nullopt},
      {"+-1", std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ParseInt32(c.text), c.value) << '"' << c.text << '"';
  }
}

}  // namespace
}  // namespace game
