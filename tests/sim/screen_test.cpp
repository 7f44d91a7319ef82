/*
 * Builds a small UI world and asks Screen which controls a finger could press at that moment. The
 * fixture lays a full-size gift panel over a start button; the test then hides the panel and locks
 * the button, calling Refresh after each change before it asks again. Find looks a control up by
 * its role, while Pressable takes an object already in hand; both give null when a press would not
 * work.
 */
#include "app/sim/screen.h"

#include <gtest/gtest.h>

#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/pointer_input.h"
#include "platform/ui/rect_transform.h"
#include "tests/platform/scene/test_components.h"

namespace sim {
namespace {

// The role gives the method alone, yet it must match the click entry "GameManager.StartGame".
const ControlRole kStart{{"StartGame"}, {}, {}};
const ControlRole kCloseGift{{}, {}, {"Gift"}};

// A main screen with its start button (an icon on it), and a gift panel that may lie over it.
class ScreenTest : public ::testing::Test, public scene_test::WorldFixtureBase {
 protected:
  ScreenTest() {
    canvas = Rect("Canvas", nullptr, {}, {1080, 1920}, false);
    start = Rect("gofish", canvas, {0, -800, 0}, {300, 120});
    startButton = world.AddComponent<platform::Button>(*start);
    startButton->onClick.push_back({{}, "GameManager.StartGame", {}});
    // The icon has an Image of its own at the button's exact middle, so a press there has to be
    // passed up to the button.
    Rect("Icon", start, {0, 0, 0}, {60, 60});
    gift = Rect("Gift", canvas, {}, {1080, 1920});
    platform::GameObject* ok = Rect("Ok", gift, {0, 0, 0}, {300, 120});
    // This click entry has no method name, only the gift panel and false, so kCloseGift must find
    // the button through "Gift" and not through its own name "Ok".
    world.AddComponent<platform::Button>(*ok)->onClick.push_back({gift->ref(), "", {}, false});
    world.Activate(*canvas);
    world.RunStartPhase();
  }

  platform::GameObject* Rect(const std::string& name, platform::GameObject* parent, platform::Vec3 position,
                             platform::Vec2 size, bool withImage = true) {
    platform::GameObject* o = world.CreateObject(name, parent);
    o->SetLocalPosition(position);
    world.AddComponent<platform::RectTransform>(*o)->size = size;
    if (withImage) {
      world.AddComponent<platform::Image>(*o);
    }
    return o;
  }

  platform::PointerInput pointer{world};
  platform::GameObject* canvas = nullptr;
  platform::GameObject* start = nullptr;
  platform::Button* startButton = nullptr;
  platform::GameObject* gift = nullptr;
};

TEST_F(ScreenTest, AControlCountsOnlyWhenAFingerOnItsMiddleReachesIt) {
  Screen screen(world);
  screen.Refresh();
  EXPECT_EQ(screen.Find(kStart), nullptr) << "the gift panel lies over the start button";
  ASSERT_NE(screen.Find(kCloseGift), nullptr) << "a close button is known by the panel it hides";
  EXPECT_EQ(screen.Find(kCloseGift)->name(), "Ok");

  gift->SetActive(false);
  screen.Refresh();
  EXPECT_EQ(screen.Find(kStart), start) << "a press on its icon still goes to the button";
  EXPECT_EQ(screen.Pressable(start), start);
  EXPECT_EQ(screen.Find(kCloseGift), nullptr);

  startButton->interactable = false;
  screen.Refresh();
  EXPECT_EQ(screen.Find(kStart), nullptr) << "a locked button is not pressable";
  EXPECT_EQ(screen.Pressable(start), nullptr);
}

}  // namespace
}  // namespace sim
