/*
 * Checks that a component type can be described in two steps, Register and then Extend, with both
 * ending up in one registry entry, and that Extend without a prior Register ends the process.
 */
#include "platform/scene/type_builder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/scene/type_registry.h"

namespace {

// A component two features describe: one registers it, the other extends it.
class Shared : public platform::Component {
 public:
  int coins = 0;
  int hooks = 1;
  [[nodiscard]] int Count() const { return coins + hooks; }
  void Add(int n) { coins += n; }
};

// Looks the operation up by name and calls it. EXPECT is used since ASSERT can't return from a
// function with a result, so a missing operation needs the null fallback.
platform::Value CallOp(const platform::TypeInfo& type, platform::Component& c, const std::string& op,
                       const std::vector<platform::Value>& args) {
  platform::FieldContext ctx;
  const platform::OpInfo* info = type.FindOp(op);
  EXPECT_NE(info, nullptr) << op;
  return info != nullptr ? info->call(c, args, ctx) : platform::Value(nullptr);
}

TEST(TypeBuilderTest, ExtendAddsFieldsAndOperationsToTheRegisteredType) {
  platform::TypeRegistry registry;
  platform::Register<Shared>(registry, "Shared").Field("coins", &Shared::coins).Op("Add", &Shared::Add);
  platform::Extend<Shared>(registry).Field("hooks", &Shared::hooks).Op("Count", &Shared::Count);

  const platform::TypeInfo* type = registry.Find("Shared");
  ASSERT_NE(type, nullptr);
  // One entry shows that Extend added to the existing type rather than making a second.
  EXPECT_EQ(registry.types().size(), 1U);
  EXPECT_NE(type->FindField("coins"), nullptr);
  EXPECT_NE(type->FindField("hooks"), nullptr);

  Shared shared;
  // Coins go from 0 to 4, and with hooks at 1 Count gives 5.
  CallOp(*type, shared, "Add", {platform::Value(4)});
  // A const operation answers through the same call as any other.
  EXPECT_EQ(CallOp(*type, shared, "Count", {}), platform::Value(5));
}

TEST(TypeBuilderDeathTest, ExtendingATypeNobodyRegisteredStopsTheProgram) {
  platform::TypeRegistry registry;
  EXPECT_DEATH(platform::Extend<Shared>(registry), "never registered");
}

}  // namespace
