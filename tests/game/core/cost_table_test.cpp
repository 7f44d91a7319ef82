/*
 * Checks how tab-separated price rows become a map from level to cost, in growing scope: the
 * parser on literal texts, the parser on the shipped files, then a GameManager that loads its
 * files during start-up. The manager tests build a CoreWorld over a chosen asset folder, start the
 * manager and run frames with real time between them, because the load finishes on a worker
 * thread. Costs and purchases are checked only after that wait.
 */
#include "game/core/cost_table.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "core_world.h"

namespace game {
namespace {

using Table = std::map<int, int>;

TEST(CostTable, ParsingRules) {
  struct Case {
    const char* name;
    std::string text;
    Table table;
  };
  // A row gives the cost first and the level second, while the map is keyed by level, so 100, tab,
  // 40 becomes {40, 100}. A bad number spoils only its own row and reading goes on; a missing tab,
  // an empty line or a repeated level ends it, and later rows are lost.
  const Case cases[] = {
      {"one line", "100\t40\n", {{40, 100}}},
      {"no final line feed", "100\t40\n200\t50", {{40, 100}, {50, 200}}},
      {"CRLF line ends", "100\t40\r\n200\t50\r\n", {{40, 100}, {50, 200}}},
      {"white space around fields", " 100 \t 40 \n", {{40, 100}}},
      {"fields after the second are ignored", "100\t40\tnote\n", {{40, 100}}},
      {"a cost that does not parse cannot be bought, a level counts 0",
       "abc\t40\n100\tx\n",
       {{40, kUnaffordable}, {0, 100}}},
      {"a negative cost cannot be bought", "-5\t40\n100\t50\n", {{40, kUnaffordable}, {50, 100}}},
      {"stops at a line without a tab", "100\t40\n200 50\n300\t60\n", {{40, 100}}},
      {"stops at an empty line", "100\t40\n\n300\t60\n", {{40, 100}}},
      {"stops at a repeated level, keeping the first", "100\t40\n999\t40\n300\t60\n", {{40, 100}}},
      {"empty file", "", {}},
  };
  for (const Case& c : cases) {
    Table table;
    ParseCostTable(c.text, table);
    EXPECT_EQ(table, c.table) << c.name;
  }
}

// The shipped files must price every level the game sells, each dearer than the one before.
TEST(CostTable, ShippedFilesCoverEveryLevel) {
  struct File {
    const char* name;
    int first;
    int last;
    int step;
  };
  const File files[] = {{"linecost.txt", 40, 510, 10}, {"hookcost.txt", 4, 51, 1}};
  const platform::AssetFolder assets(HC_ASSETS_DIR);
  for (const File& f : files) {
    std::string text;
    ASSERT_TRUE(assets.ReadText(f.name, text)) << f.name;
    Table table;
    ParseCostTable(text, table);
    // Both ranges come to 48 levels: (510 - 40) / 10 + 1 and (51 - 4) / 1 + 1. With the lookups
    // below, the exact count rules out stray levels.
    EXPECT_EQ(table.size(), static_cast<size_t>((f.last - f.first) / f.step + 1)) << f.name;
    int previous = 0;
    for (int level = f.first; level <= f.last; level += f.step) {
      auto it = table.find(level);
      ASSERT_NE(it, table.end()) << f.name << " has no entry for " << level;
      EXPECT_GT(it->second, previous) << f.name << " at " << level;
      previous = it->second;
    }
  }
}

TEST(CostTable, MissingFilesLeaveTheTablesEmpty) {
  coretest::CoreWorld w(coretest::EmptyAssets());
  GameManager& gm = w.MakeManager();
  // WaitForCostTables would run through all its 500 frames here, since the tables never fill.
  w.SlowFrames(50);
  EXPECT_TRUE(gm.lineDic.empty());
  EXPECT_TRUE(gm.hookDic.empty());
  EXPECT_EQ(gm.NextLineCost(), nullptr);
}

// A damaged price file: each bad price is one engine line naming the file and the line, its level
// shows "--" and cannot be bought however many coins there are, and the good levels still sell.
TEST(CostTable, ABrokenPriceIsNeverAGift) {
  const std::filesystem::path dir = std::filesystem::temp_directory_path() / "hookcaster_core_bad_costs";
  std::filesystem::create_directories(dir);
  std::ofstream(dir / "linecost.txt") << "-500\t40\nabc\t50\n";
  std::ofstream(dir / "hookcost.txt") << "100\t4\n";
  coretest::CoreWorld w(dir);
  GameManager& gm = w.MakeManager();
  // The wait ends although no line price is usable, because a bad price still gets an entry in
  // lineDic.
  w.WaitForCostTables();
  const std::vector<std::string> expected = {
      "cost file /linecost.txt: line 1: the price '-500' is negative; that level cannot be bought",
      "cost file /linecost.txt: line 2: the price 'abc' is not a whole number; that level cannot be bought"};
  for (const std::string& line : expected) {
    EXPECT_NE(std::find(w.logLines.begin(), w.logLines.end(), line), w.logLines.end()) << line;
  }
  EXPECT_EQ(gm.linecost->text(), "--");
  // With 1000 coins the line stays at 30 m and costs nothing, while the fourth hook sells for 100
  // and leaves 900.
  gm.set_jinbi(1000);
  gm.UpLine();
  EXPECT_EQ(gm.jinbi(), 1000.0F);
  EXPECT_EQ(gm.LineDistance(), 30);
  gm.UpHook();
  EXPECT_EQ(gm.jinbi(), 900.0F);
  EXPECT_EQ(gm.HookNumber(), 4);
  std::filesystem::remove_all(dir);
}

TEST(CostTable, StartUpLoadsBothTables) {
  coretest::CoreWorld w;
  GameManager& gm = w.MakeManager();
  w.WaitForCostTables();
  ASSERT_NE(gm.NextLineCost(), nullptr);
  ASSERT_NE(gm.NextHookCost(), nullptr);
  // The fresh profile's next levels: 40 m and the fourth hook.
  EXPECT_EQ(*gm.NextLineCost(), gm.lineDic.at(40));
  EXPECT_EQ(*gm.NextHookCost(), gm.hookDic.at(4));
}

}  // namespace
}  // namespace game
