#include <gtest/gtest.h>

#include <optional>
#include <sstream>
#include <string>

#include "app/headless/script_tokens.h"

namespace {

struct SeedCase {
  const char* script;
  std::optional<uint64_t> seed;
};

// A recording opens with comments that say how to replay it, its seed among them; only that opening
// block speaks for the seed, and only a line that is the word and a whole number.
TEST(ScriptSeed, ReadsTheSeedLineOfTheOpeningComments) {
  const SeedCase cases[] = {
      {"# A window session\n#   hookcaster-headless --script THIS_FILE\n# seed 5\nlaunch\n", 5},
      {"\n  #seed 18446744073709551615  \r\nlaunch\n", 18446744073709551615ULL},
      {"# seed 3\n# seed 4\nframes 1\n", 4},
      {"launch\n# seed 5\n", std::nullopt},
      {"# seed 5 gives the ticket early\nlaunch\n", std::nullopt},
      {"# seeds 5\n# seed -1\n# seed\n# seed 1e3\n", std::nullopt},
      {"", std::nullopt},
  };
  for (const SeedCase& c : cases) {
    std::istringstream in(c.script);
    EXPECT_EQ(app::ScriptSeed(in), c.seed) << c.script;
    // The driver then reads the whole script, from its first line.
    std::string first;
    std::getline(in, first);
    std::istringstream again(c.script);
    std::string expected;
    std::getline(again, expected);
    EXPECT_EQ(first, expected) << c.script;
  }
}

}  // namespace
