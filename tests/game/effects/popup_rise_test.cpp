#include "game/effects/popup_rise.h"

#include <gtest/gtest.h>

#include "platform/scene/game_object.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/rect_transform.h"
#include "tests/game/game_test_world.h"

namespace game {
namespace {

// A 1080 x 1920 screen with a scrolling view in it, and pop-ups made in the view as the game makes
// them: the pop-up the game moves, and the art under it that rises and fades.
class PopupRiseTest : public ::testing::Test {
 protected:
  PopupRiseTest() {
    canvas = w.world.CreateObject("Canvas");
    screen = w.world.AddComponent<platform::RectTransform>(*canvas);
    screen->size = {1080, 1920};
    view = w.world.CreateObject("View", canvas);
    w.world.Activate(*canvas);
  }

  // A pop-up at `at` in the view, `scale` times its size, with art of 160 x 70.
  PopupRise& MakePopup(platform::Vec3 at, float scale) {
    popup = w.world.CreateObject("jinbidi", view);
    w.world.AddComponent<platform::RectTransform>(*popup)->size = {160, 70};
    art = w.world.CreateObject("Rise", popup);
    w.world.AddComponent<platform::RectTransform>(*art)->size = {160, 70};
    group = w.world.AddComponent<platform::CanvasGroup>(*art);
    auto* rise = w.world.AddComponent<PopupRise>(*art);
    popup->SetLocalPosition(at);
    popup->SetLocalScale({scale, scale, scale});
    w.world.Activate(*popup);
    return *rise;
  }

  // The art's world bounds, as the screen sees them.
  void ArtBounds(platform::Vec2& lo, platform::Vec2& hi) const {
    art->GetComponent<platform::RectTransform>()->WorldBounds(lo, hi);
  }

  testing::GameTestWorld w;
  platform::GameObject* canvas = nullptr;
  platform::RectTransform* screen = nullptr;
  platform::GameObject* view = nullptr;
  platform::GameObject* popup = nullptr;
  platform::GameObject* art = nullptr;
  platform::CanvasGroup* group = nullptr;
};

TEST_F(PopupRiseTest, HeldOnScreenItRisesWhileTheSeaScrollsOnAndIsGoneBeforeTheGameDestroysIt) {
  PopupRise& rise = MakePopup({100, -200, 0}, 2);
  rise.holdOnScreen = true;
  rise.rise = 60;
  rise.riseSeconds = 0.6F;
  rise.fadeAfter = 0.3F;
  rise.fadeSeconds = 0.25F;
  float lastY = -1e9F;
  int shown = 0;
  for (int frame = 1; frame <= 36; ++frame) {
    // The ascent carries everything in the view down 12 units a frame.
    view->SetLocalPosition(view->localPosition() + platform::Vec3{0, -12, 0});
    w.Frames(1);
    if (group->alpha == 0) {
      continue;  // faded out: nothing left to see, and the art is no longer placed
    }
    ++shown;
    const platform::Vec3 at = art->position();
    EXPECT_FLOAT_EQ(at.x, 100) << "frame " << frame;
    EXPECT_GE(at.y, lastY) << "frame " << frame;
    lastY = at.y;
  }
  // Shown for 0.55 s; 0.6 s on, the pop-up itself has gone 432 units down. Last seen, the art stood
  // risen where it appeared.
  EXPECT_EQ(shown, 33);
  EXPECT_NEAR(popup->position().y, -200 - 432, 0.01F);
  EXPECT_NEAR(lastY, -200 - 12 + 60, 1.0F);
  EXPECT_EQ(group->alpha, 0);
}

TEST_F(PopupRiseTest, KeepsItsArtInsideEveryScreenEdge) {
  const platform::Vec3 corners[] = {{540, 0, 0}, {-540, 0, 0}, {0, 960, 0}, {-600, -1000, 0}};
  for (const platform::Vec3 at : corners) {
    PopupRise& rise = MakePopup(at, 2);
    rise.margin = 12;
    w.Frames(3);
    platform::Vec2 lo;
    platform::Vec2 hi;
    art->GetComponent<platform::RectTransform>()->WorldBounds(lo, hi);
    EXPECT_GE(lo.x, -540 + 12 - 0.01F) << at.x << ", " << at.y;
    EXPECT_LE(hi.x, 540 - 12 + 0.01F) << at.x << ", " << at.y;
    EXPECT_GE(lo.y, -960 + 12 - 0.01F) << at.x << ", " << at.y;
    EXPECT_LE(hi.y, 960 - 12 + 0.01F) << at.x << ", " << at.y;
    // Only the art moves in: the pop-up stays where the game put it.
    EXPECT_EQ(popup->localPosition(), at);
    w.world.Destroy(*popup);
    w.Frames(1);
  }
}

TEST_F(PopupRiseTest, ArtAHairFromAnEdgeIsKeptInsideAndArtJustInsideStaysPut) {
  // The art is 160 x 70 about its centre and the kept part of the screen ends 12 units inside it:
  // 448 across and 913 up bring the art's side onto an edge. A hair past it is brought in; a hair
  // short of it is left where it is.
  struct Case {
    platform::Vec3 at;
    float artX;  // where the art's centre ends up
    float artY;
  };
  const Case cases[] = {
      {{448.05F, 0, 0}, 448, 40}, {{-448.05F, 0, 0}, -448, 40}, {{447.95F, 0, 0}, 447.95F, 40},
      {{0, 873.05F, 0}, 0, 913},  {{0, -953.05F, 0}, 0, -913},  {{0, -952.95F, 0}, 0, -952.95F + 40},
  };
  for (const Case& c : cases) {
    PopupRise& rise = MakePopup(c.at, 1);
    rise.margin = 12;
    rise.rise = 40;
    rise.riseSeconds = 0;
    rise.fadeAfter = 10;
    w.Frames(2);
    const platform::Vec3 placed = art->position();
    EXPECT_NEAR(placed.x, c.artX, 1e-4F) << c.at.x << ", " << c.at.y;
    EXPECT_NEAR(placed.y, c.artY, 1e-4F) << c.at.x << ", " << c.at.y;
    w.world.Destroy(*popup);
    w.Frames(1);
  }
}

TEST_F(PopupRiseTest, KeepsItsArtInsideTheScreenAsTheScreenChangesUnderIt) {
  PopupRise& rise = MakePopup({500, 0, 0}, 1);
  rise.margin = 0;
  rise.fadeAfter = 10;
  w.Frames(2);
  platform::Vec2 lo;
  platform::Vec2 hi;
  ArtBounds(lo, hi);
  EXPECT_NEAR(hi.x, 540, 0.01F);
  // Narrower, then moved, then scaled: each frame the art keeps inside the screen as it is then.
  screen->size = {800, 1920};
  w.Frames(1);
  ArtBounds(lo, hi);
  EXPECT_NEAR(hi.x, 400, 0.01F);
  canvas->SetLocalPosition({-100, 0, 0});
  w.Frames(1);
  ArtBounds(lo, hi);
  EXPECT_NEAR(hi.x, 300, 0.01F);
  canvas->SetLocalScale({0.5F, 0.5F, 1});
  w.Frames(1);
  ArtBounds(lo, hi);
  EXPECT_NEAR(hi.x, 100, 0.01F);
}

TEST_F(PopupRiseTest, AWaitingPopupIsHiddenUntilTheGameSendsItOffAndItsClockStartsThen) {
  PopupRise& rise = MakePopup({-300, 800, 0}, 2);
  rise.waitForMove = true;
  rise.fadeAfter = 0.6F;
  rise.fadeSeconds = 0.4F;
  w.Frames(60);
  EXPECT_EQ(group->alpha, 0);
  popup->SetLocalPosition({-290, 790, 0});
  w.Frames(1);
  EXPECT_EQ(group->alpha, 1);
  // A second after it set off, not after it was made, it has faded out.
  w.Frames(35);
  EXPECT_GT(group->alpha, 0.5F);
  w.Frames(26);
  EXPECT_EQ(group->alpha, 0);
}

TEST_F(PopupRiseTest, APopupStillAtZeroSizeIsLeftWhereItIs) {
  MakePopup({0, 0, 0}, 0);
  w.Frames(2);
  EXPECT_EQ(art->localPosition(), (platform::Vec3{0, 0, 0}));
  popup->SetLocalScale({1, 1, 1});
  w.Frames(1);
  EXPECT_GT(art->position().y, 0);
}

TEST_F(PopupRiseTest, FollowsThePopupToAnotherScreenAndFadesAGroupAddedLater) {
  platform::GameObject* art2 = nullptr;
  {
    PopupRise& rise = MakePopup({0, 0, 0}, 1);
    rise.margin = 0;
    rise.fadeAfter = 0;
    rise.fadeSeconds = 0.5F;
    art2 = art;
  }
  platform::GameObject* panel = w.world.CreateObject("Panel");
  w.world.AddComponent<platform::RectTransform>(*panel)->size = {200, 100};
  w.world.Activate(*panel);
  w.Frames(2);
  // The game moves the pop-up onto a small panel of its own: the art keeps inside that one now.
  popup->SetParent(panel, false);
  popup->SetLocalPosition({90, 40, 0});
  w.Frames(1);
  platform::Vec2 lo;
  platform::Vec2 hi;
  art2->GetComponent<platform::RectTransform>()->WorldBounds(lo, hi);
  EXPECT_GE(lo.x, -100 - 0.01F);
  EXPECT_LE(hi.x, 100 + 0.01F);
  EXPECT_LE(hi.y, 50 + 0.01F);

  // Art made without a group of its own fades once one is given to it.
  platform::GameObject* bare = w.world.CreateObject("Bare", popup);
  w.world.AddComponent<platform::RectTransform>(*bare)->size = {20, 20};
  w.world.AddComponent<PopupRise>(*bare)->fadeAfter = 0;
  w.world.Activate(*bare);
  w.Frames(2);
  auto* late = w.world.AddComponent<platform::CanvasGroup>(*bare);
  late->alpha = 1;
  w.Frames(60);
  EXPECT_EQ(late->alpha, 0);
}

}  // namespace
}  // namespace game
