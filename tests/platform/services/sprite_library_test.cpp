/*
 * Loads sprite groups by folder name from a scratch directory and checks their order, the held
 * count, the release notices and the log lines for folders that give nothing. Each test starts
 * from a freshly built folder, and a log sink gathers lines for the tests to count.
 */
#include "platform/services/sprite_library.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/core/log.h"
#include "platform/services/asset_folder.h"

namespace platform {
namespace {

class SpriteLibraryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root_ = std::filesystem::temp_directory_path() / "hookcaster_sprite_library";
    // The folder name is fixed, so files left by an interrupted run would otherwise join the
    // group.
    std::filesystem::remove_all(root_);
    const std::filesystem::path group = root_ / "sprites" / "scratcher" / "3";
    std::filesystem::create_directories(group);
    for (const char* name : {"10.png", "2.png", "0.png", "1.png", "b.png", "a2.png", "a10.png", "notes.txt"}) {
      std::ofstream(group / name) << "x";
    }
    log_.AddSink([this](LogOrigin, LogLevel, std::string_view line) { lines_.emplace_back(line); });
  }
  void TearDown() override { std::filesystem::remove_all(root_); }

  std::filesystem::path root_;
  Log log_;
  std::vector<std::string> lines_;
};

TEST_F(SpriteLibraryTest, LoadsAFolderInNumberOrderAndGivesItBack) {
  AssetFolder assets(root_);
  SpriteLibrary sprites(assets, log_);
  std::vector<std::string> released;
  sprites.SetReleaseListener([&](const std::string& s) { released.push_back(s); });

  const std::vector<std::string> group = sprites.LoadAll("scratcher/3");
  // Digit runs compare as numbers: plain text order would put 10 before 2 and a10 before a2. Of
  // the 8 files, notes.txt is left out, hence 7.
  EXPECT_EQ(group, (std::vector<std::string>{"scratcher/3/0", "scratcher/3/1", "scratcher/3/2", "scratcher/3/10",
                                             "scratcher/3/a2", "scratcher/3/a10", "scratcher/3/b"}));
  EXPECT_EQ(sprites.heldCount(), 7U);
  sprites.Release(group);
  EXPECT_EQ(sprites.heldCount(), 0U);
  EXPECT_EQ(released.size(), 7U);
  // Giving back what is no longer held tells no one.
  sprites.Release(group);
  EXPECT_EQ(released.size(), 7U);
}

TEST_F(SpriteLibraryTest, AMissingOrEscapingFolderIsEmptyAndNamed) {
  AssetFolder assets(root_);
  SpriteLibrary sprites(assets, log_);
  EXPECT_TRUE(sprites.LoadAll("scratcher/27").empty());
  EXPECT_TRUE(sprites.LoadAll("../../etc").empty());
  // One line per failed load, in call order, so the first belongs to scratcher/27.
  ASSERT_EQ(lines_.size(), 2U);
  EXPECT_NE(lines_[0].find("'scratcher/27'"), std::string::npos);
}

}  // namespace
}  // namespace platform
