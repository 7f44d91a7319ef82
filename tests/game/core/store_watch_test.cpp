#include "game/core/store_watch.h"

#include <gtest/gtest.h>

#include <memory>

#include "platform/core/log.h"
#include "platform/store/key_value_store.h"

namespace game {
namespace {

// A watch holds only while the very store it saw has not changed: a write of a new value, or
// another store that happens to have counted as many writes, makes the reader read again.
TEST(StoreWatch, HoldsUntilTheStoreItSawChanges) {
  platform::Log log;
  std::unique_ptr<platform::KeyValueStore> store = platform::MakeMemoryStore(log);
  std::unique_ptr<platform::KeyValueStore> other = platform::MakeMemoryStore(log);
  StoreWatch watch;
  EXPECT_FALSE(watch.Unchanged(*store)) << "a watch that saw nothing";
  watch.Saw(*store);
  EXPECT_TRUE(watch.Unchanged(*store));
  EXPECT_FALSE(watch.Unchanged(*other)) << "another store with the same count";
  store->SetInt("tili", 50);
  EXPECT_FALSE(watch.Unchanged(*store)) << "after a new value";
  watch.Saw(*store);
  store->SetInt("tili", 50);
  EXPECT_TRUE(watch.Unchanged(*store)) << "after the same value again";
  watch.Forget();
  EXPECT_FALSE(watch.Unchanged(*store)) << "after Forget";
}

}  // namespace
}  // namespace game
