/*
 * Drives the trophy picture of the settlement panel in a small world and checks what it shows for
 * a given catch. The fixture wires hook, game manager, picture and caption together while the
 * panel is still hidden. A test then fills the hook's list through Catch and calls Open, since the
 * picture is chosen when the panel comes up. The outcome is read from the sprite, the caption's
 * active flag and the size of the rectangle.
 */
#include "game/effects/catch_trophy.h"

#include <gtest/gtest.h>

#include <string>

#include "game/core/game_manager.h"
#include "game/dive/fish.h"
#include "game/dive/yugou.h"
#include "platform/scene/game_object.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "tests/game/game_test_world.h"

namespace game {
namespace {

// The settlement panel's picture with its caption, and a hook whose catch the test fills.
class CatchTrophyTest : public ::testing::Test {
 protected:
  CatchTrophyTest() {
    platform::GameObject* systems = w.world.CreateObject("GameManager");
    gm = w.world.AddComponent<GameManager>(*systems);
    platform::GameObject* hookObject = w.world.CreateObject("Hook");
    hook = w.world.AddComponent<Yugou>(*hookObject);
    gm->yg = platform::RefTo(*hook);

    panel = w.world.CreateObject("JinbiUI");
    platform::GameObject* trophy = w.world.CreateObject("Trophy", panel);
    rect = w.world.AddComponent<platform::RectTransform>(*trophy);
    rect->size = {220, 116};
    picture = w.world.AddComponent<platform::Image>(*trophy);
    // A sprite that no check expects, so a picture left untouched fails the tests.
    picture->sprite = "fish/fish30";
    caption = w.world.CreateObject("NothingCaught", panel);
    caption->SetActive(false);
    auto* c = w.world.AddComponent<CatchTrophy>(*trophy);
    c->gm = platform::RefTo(*gm);
    c->picture = platform::RefTo(*picture);
    c->emptySprite = "catch_empty";
    c->emptyCaption = caption->ref();
    panel->SetActive(false);
    w.world.Activate(*panel);
  }

  // A caught object: a fish of `price` drawn as `sprite` at `size`, or something without Fish.
  void Catch(const std::string& sprite, platform::Vec2 size, int price, Fish::fishType type = Fish::fishType::fish) {
    platform::GameObject* o = w.world.CreateObject(sprite);
    w.world.AddComponent<platform::RectTransform>(*o)->size = size;
    w.world.AddComponent<platform::Image>(*o)->sprite = sprite;
    // A price of 0 stands for an object without Fish; the type argument is then ignored.
    if (price > 0) {
      Fish* f = w.world.AddComponent<Fish>(*o);
      f->type = type;
      f->price = price;
    }
    hook->beizhua.push_back(o->ref());
  }

  void Open() {
    // A second Open in the same test finds the panel active, so it is hidden first to be shown
    // anew.
    panel->SetActive(false);
    panel->SetActive(true);
  }

  testing::GameTestWorld w;
  GameManager* gm = nullptr;
  Yugou* hook = nullptr;
  platform::GameObject* panel = nullptr;
  platform::RectTransform* rect = nullptr;
  platform::Image* picture = nullptr;
  platform::GameObject* caption = nullptr;
};

TEST_F(CatchTrophyTest, ShowsTheMostValuableFishFittedIntoItsBox) {
  Catch("fish/fish2", {114, 72}, 150);
  Catch("fish/fish5", {125, 76}, 300);
  Catch("ticket", {90, 60}, 50, Fish::fishType::ticket);
  // Same price as fish5 but caught later: on a tie the earlier catch keeps the place.
  Catch("fish/fish5b", {125, 76}, 300);
  Open();
  EXPECT_EQ(picture->sprite, "fish/fish5");
  EXPECT_FALSE(caption->activeSelf());
  // 125 x 76 grown to the box's height, keeping its shape.
  EXPECT_NEAR(rect->size.y, 116, 0.01F);
  // The height limits the scale: 116 / 76 is about 1.53, while 220 / 125 would be 1.76. The width
  // becomes about 190.8, inside the box's 220.
  EXPECT_NEAR(rect->size.x, 125.0F * 116 / 76, 0.01F);
}

TEST_F(CatchTrophyTest, ACatchWithoutFishSaysSoAndTheNextFishTakesItsPlaceAgain) {
  // A ticket, a starfish and the drift bottle are no fish: the coin total is 0.
  Catch("ticket", {90, 60}, 50, Fish::fishType::ticket);
  // Ticket and starfish both carry a Fish with price 50, so it is the type that rules them out.
  Catch("haixing", {80, 80}, 50, Fish::fishType::haixing);
  Catch("shuixiaping", {120, 160}, 0);
  Open();
  EXPECT_EQ(picture->sprite, "catch_empty");
  EXPECT_TRUE(caption->activeSelf());
  EXPECT_NEAR(rect->size.x, 220, 0.01F);

  hook->beizhua.clear();
  Catch("fish/fish1", {110, 70}, 100);
  Open();
  EXPECT_EQ(picture->sprite, "fish/fish1");
  EXPECT_FALSE(caption->activeSelf());
}

}  // namespace
}  // namespace game
