/*
 * Checks that a World keeps services by type: one shared routine sets, replaces and removes a
 * service in two worlds, and a death test asks for absent ones.
 */
#include <gtest/gtest.h>

#include "platform/core/log.h"
#include "platform/scene/type_registry.h"
#include "platform/scene/world.h"
#include "platform/services/random.h"
#include "platform/store/memory_store.h"

namespace scene_test {
namespace {

// The store has a pointer of its own in the world and a random source an indexed slot: both must
// be found, replaced and removed per world alike.
template <class S, class Made>
void CheckSetReplaceRemove(Made& first, Made& second) {
  platform::TypeRegistry registry;
  platform::Log log;
  platform::World a(registry, log);
  // Both worlds share the registry and log, so the checks on b show that services belong to a
  // world, not to those shared objects.
  platform::World b(registry, log);
  EXPECT_EQ(a.Service<S>(), nullptr);

  a.SetService<S>(&first);
  b.SetService<S>(&second);
  EXPECT_EQ(a.Service<S>(), &first);
  EXPECT_EQ(&a.Require<S>(), &first);
  EXPECT_EQ(b.Service<S>(), &second);

  // From here only a changes; b must still answer with second after a has held and dropped that
  // same object.
  a.SetService<S>(&second);
  EXPECT_EQ(a.Service<S>(), &second);
  a.SetService<S>(nullptr);
  EXPECT_EQ(a.Service<S>(), nullptr);
  EXPECT_EQ(b.Service<S>(), &second);
}

TEST(WorldServices, HotAndIndexedServicesAreSetReplacedAndRemovedPerWorld) {
  platform::Log log;
  platform::MemoryStore store1(log);
  platform::MemoryStore store2(log);
  // S is spelled out because lookup goes by KeyValueStore, while Made is deduced as MemoryStore.
  CheckSetReplaceRemove<platform::KeyValueStore>(store1, store2);
  platform::Random random1;
  platform::Random random2;
  CheckSetReplaceRemove<platform::Random>(random1, random2);
}

TEST(WorldServicesDeathTest, RequireOfAMissingOrRemovedServiceEndsTheProgram) {
  platform::TypeRegistry registry;
  platform::Log log;
  platform::World world(registry, log);
  platform::MemoryStore store(log);
  world.SetService<platform::KeyValueStore>(&store);
  world.SetService<platform::KeyValueStore>(nullptr);
  // Each death runs in a child process, so the second check still happens.
  EXPECT_DEATH((void)world.Require<platform::KeyValueStore>(), "required engine service is missing");
  EXPECT_DEATH((void)world.Require<platform::Random>(), "required engine service is missing");
}

}  // namespace
}  // namespace scene_test
