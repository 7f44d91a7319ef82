/*
 * Drives one upgrade button against a real GameManager and checks that its look and click effect
 * follow what the player can afford. The fixture wires the button to the manager, hides the mark
 * used as the sign of readiness and prices a single line level. Tests then change values through
 * the manager, run frames and read sprites, colours and active flags. A change takes two frames to
 * show, so an earlier check sees the old state.
 */
#include "game/core/level_up_button.h"

#include <gtest/gtest.h>

#include "core_world.h"
#include "platform/ui/button.h"

namespace game {
namespace {

// One upgrade button as the main screen has it: the button with its picture, the "new" mark, a
// decoration, the coin icon, a label, and the click spark with where it flies to.
class LevelUpButtonTest : public ::testing::Test {
 protected:
  LevelUpButtonTest() {
    gm = &w.MakeManager();
    platform::World& world = w.world;
    platform::GameObject* root = world.CreateObject("LineButton");
    button = world.AddComponent<LevelUpButton>(*root);
    picture = world.AddComponent<platform::Image>(*root);
    auto* press = world.AddComponent<platform::Button>(*root);
    // Off at the start, so finding it on later proves that the upgrade component switched it.
    press->interactable = false;
    button->btn = platform::Ref<platform::Button>(&world, root->handle(), press);
    button->gm = platform::RefTo(*gm);
    platform::GameObject* mark = world.CreateObject("New", root);
    mark->SetActive(false);
    button->newIcon = mark->ref();
    button->huiimg = MakeImage("Deco", root);
    button->jbimg = MakeImage("Coin", root);
    platform::GameObject* label = world.CreateObject("Label", root);
    text = world.AddComponent<platform::Text>(*label);
    platform::GameObject* spark = world.CreateObject("Spark", root);
    spark->SetActive(false);
    button->texiao = spark->ref();
    platform::GameObject* dest = world.CreateObject("Destination");
    dest->SetLocalPosition({300, 800, 0});
    button->target = dest->ref();
    button->keshengji = "btn_upgrade_ready";
    button->bukeshengji = "btn_upgrade_waiting";
    button->zheng = "deco_ready";
    button->hui = "deco_waiting";
    button->jbzheng = "coin_ready";
    button->jbhui = "coin_waiting";
    world.Activate(*root);
    world.Activate(*dest);
    world.RunStartPhase();
    // Set after the start phase, over an asset folder without price files that could replace it.
    // The fresh profile has 30 m of line, so 40 m for 100 coins is the level on offer.
    gm->lineDic = {{40, 100}};
  }

  platform::Ref<platform::Image> MakeImage(const char* name, platform::GameObject* parent) {
    platform::GameObject* o = w.world.CreateObject(name, parent);
    auto* image = w.world.AddComponent<platform::Image>(*o);
    return platform::Ref<platform::Image>(&w.world, o->handle(), image);
  }

  bool Ready() const { return button->newIcon->activeSelf(); }

  // Declared first, so the world exists before the constructor fills the raw pointers below, which
  // point at components created in it.
  coretest::CoreWorld w{coretest::EmptyAssets()};
  GameManager* gm = nullptr;
  LevelUpButton* button = nullptr;
  platform::Image* picture = nullptr;
  platform::Text* text = nullptr;
};

TEST_F(LevelUpButtonTest, FollowsTheBalanceOneFrameLate) {
  gm->set_jinbi(100);  // exactly enough
  w.Frames(1);
  EXPECT_FALSE(Ready());
  w.Frames(1);
  ASSERT_TRUE(Ready());
  EXPECT_TRUE(button->btn->interactable);
  EXPECT_EQ(picture->sprite, "btn_upgrade_ready");
  EXPECT_EQ(button->huiimg->sprite, "deco_ready");
  EXPECT_EQ(button->jbimg->sprite, "coin_ready");
  EXPECT_EQ(text->color, (platform::Color{168.0F / 255.0F, 75.0F / 255.0F, 0, 1}));

  // Half a coin short of the cost of 100 is enough to undo each sign of readiness checked above.
  gm->set_jinbi(99.5F);
  w.Frames(2);
  ASSERT_FALSE(Ready());
  EXPECT_FALSE(button->btn->interactable);
  EXPECT_EQ(picture->sprite, "btn_upgrade_waiting");
  EXPECT_EQ(button->huiimg->sprite, "deco_waiting");
  EXPECT_EQ(button->jbimg->sprite, "coin_waiting");
  EXPECT_EQ(text->color, (platform::Color{0.5F, 0.5F, 0.5F, 0.5F}));
}

TEST_F(LevelUpButtonTest, ALevelWithoutACostIsNeverReady) {
  gm->set_jinbi(1e9F);
  gm->set_LineDistance(40);  // the table stops at 40 m
  w.Frames(3);
  EXPECT_FALSE(Ready());
}

TEST_F(LevelUpButtonTest, TheFishButtonMarksTenOfflineMinutes) {
  button->bt = ButtonType::fish;
  // A marker that matches none of the configured sprites, so a write to the coin icon would show
  // in the check below.
  button->jbimg->sprite = "untouched";
  gm->set_lixianshouyi(9);
  w.Frames(2);
  EXPECT_FALSE(Ready());
  gm->set_lixianshouyi(10);
  w.Frames(2);
  EXPECT_TRUE(Ready());
  EXPECT_EQ(button->jbimg->sprite, "untouched");  // the fish button has no coin icon to switch
  gm->set_lixianshouyi(0);                        // paid out
  w.Frames(2);
  EXPECT_FALSE(Ready());
}

TEST_F(LevelUpButtonTest, TheClickEffectFliesOnlyFromAReadyButton) {
  button->Dianjitexiao();
  EXPECT_FALSE(button->texiao->activeSelf());

  gm->set_jinbi(100);
  w.Frames(2);
  ASSERT_TRUE(Ready());
  button->Dianjitexiao();
  EXPECT_TRUE(button->texiao->activeSelf());
  // Read before another frame runs: the click itself puts the spark at this offset from its
  // parent, the button.
  EXPECT_EQ(button->texiao->localPosition(), (platform::Vec3{0, 0, -200}));
  w.Frames(31);  // 0.5 s and the completion
  EXPECT_FALSE(button->texiao->activeSelf());
  // The spark is a child of the button and the destination has no parent, so the two can be
  // compared only in world coordinates. Hiding the spark leaves it where it landed.
  const platform::Vec3 at = button->texiao->position();
  EXPECT_NEAR(at.x, 300, 0.01F);
  EXPECT_NEAR(at.y, 800, 0.01F);
}

}  // namespace
}  // namespace game
