#include "game/bottles/model_cishu.h"

#include <gtest/gtest.h>

#include "platform/core/log.h"
#include "platform/store/memory_store.h"

namespace game {
namespace {

TEST(ModelCishuTest, CountersLiveInTheBoundStoreWithTheirDefaults) {
  platform::Log log;
  platform::MemoryStore store(log);
  Model_Cishu& model = Model_Cishu::instance();
  EXPECT_EQ(&model, &Model_Cishu::instance());
  model.Bind(&store);

  // Never saved: a full day's count, and no bottle opened yet.
  EXPECT_EQ(model.EveryDayPingzicishu(), 35);
  EXPECT_EQ(model.RecordDay(), 0);
  EXPECT_FALSE(store.TypeOf("EveryDayPingzicishu").has_value()) << "a default is never written back";

  model.set_EveryDayPingzicishu(-1);
  model.set_RecordDay(2550);
  EXPECT_EQ(store.GetInt("EveryDayPingzicishu", 0), -1);
  EXPECT_EQ(store.GetInt("RecordDay", 0), 2550);
  store.SetInt("EveryDayPingzicishu", 12);
  EXPECT_EQ(model.EveryDayPingzicishu(), 12) << "nothing is cached";
  model.Unbind(&store);
}

// A scene torn down after the next one has started must not cut the new scene's counters off.
TEST(ModelCishuTest, LettingGoOfAnOldStoreKeepsTheNewBinding) {
  platform::Log log;
  platform::MemoryStore oldStore(log);
  platform::MemoryStore newStore(log);
  Model_Cishu& model = Model_Cishu::instance();
  model.Bind(&oldStore);
  model.Bind(&newStore);
  model.Unbind(&oldStore);
  model.set_RecordDay(7);
  EXPECT_EQ(newStore.GetInt("RecordDay", 0), 7);
  model.Unbind(&newStore);
  model.set_RecordDay(8);
  EXPECT_EQ(model.RecordDay(), 0) << "unbound, the counters read as their defaults";
  EXPECT_EQ(newStore.GetInt("RecordDay", 0), 7);
}

}  // namespace
}  // namespace game
