// World matrices against a reference built from scratch: the object caches its local matrix and takes
// shortcuts (a move keeps the clean rotation, a diagonal parent scales rows), and whatever the order of
// changes, what it returns must be what composing everything afresh gives.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/core/log.h"
#include "platform/core/math.h"
#include "platform/scene/game_object.h"
#include "platform/scene/type_registry.h"
#include "platform/scene/world.h"

namespace platform {
namespace {

Affine Reference(const GameObject& o) {
  const Affine local = Affine::Compose(o.localPosition(), o.localEulerAngles(), o.localScale());
  return o.parent() != nullptr ? Affine::Multiply(Reference(*o.parent()), local) : local;
}

void ExpectSameMatrix(const Affine& got, const Affine& want, const std::string& step) {
  for (int row = 0; row < 3; ++row) {
    for (int col = 0; col < 4; ++col) {
      EXPECT_FLOAT_EQ(got.m[row][col], want.m[row][col]) << step << ": m[" << row << "][" << col << "]";
    }
  }
}

class TransformTest : public ::testing::Test {
 protected:
  GameObject* Make(const std::string& name, GameObject* parent = nullptr) {
    GameObject* o = world.CreateObject(name, parent);
    world.Activate(*o);
    return o;
  }

  TypeRegistry registry;
  Log log;
  World world{registry, log};
};

TEST_F(TransformTest, EveryOrderOfChangesGivesTheComposedMatrix) {
  struct Step {
    const char* name;
    std::function<void(GameObject& parent, GameObject& child)> change;
  };
  const std::vector<Step> steps = {
      {"turn the child",
       [](GameObject&, GameObject& c) {
         c.SetLocalEulerAngles({0, 0, 30});
       }},
      {"move it",
       [](GameObject&, GameObject& c) {
         c.SetLocalPosition({12, -40, 0});
       }},
      {"move it again",
       [](GameObject&, GameObject& c) {
         c.SetLocalPosition({-7, 3, 5});
       }},
      {"scale it",
       [](GameObject&, GameObject& c) {
         c.SetLocalScale({1.3F, 1.3F, 1.3F});
       }},
      {"move it after the scale",
       [](GameObject&, GameObject& c) {
         c.SetLocalPosition({100, 200, 0});
       }},
      {"move the scaled parent",
       [](GameObject& p, GameObject&) {
         p.SetLocalPosition({0, 5000, 0});
       }},
      {"turn the child about y",
       [](GameObject&, GameObject& c) {
         c.SetLocalEulerAngles({0, 180, 0});
       }},
      {"move it unturned",
       [](GameObject&, GameObject& c) {
         c.SetLocalPosition({-540, 10, 0});
       }},
      {"turn the parent",
       [](GameObject& p, GameObject&) {
         p.SetLocalEulerAngles({0, 0, 90});
       }},
      {"move the child under the turned parent",
       [](GameObject&, GameObject& c) {
         c.SetLocalPosition({1, 2, 3});
       }},
      {"move and turn before reading",
       [](GameObject&, GameObject& c) {
         c.SetLocalPosition({4, 5, 6});
         c.SetLocalEulerAngles({10, 20, 30});
         c.SetLocalPosition({7, 8, 9});
       }},
  };
  GameObject* parent = Make("parent");
  parent->SetLocalScale({2, 0.5F, 1});
  GameObject* child = Make("child", parent);
  for (const Step& step : steps) {
    step.change(*parent, *child);
    ExpectSameMatrix(child->LocalToWorld(), Reference(*child), step.name);
    // Read twice: the second read comes from the cache.
    ExpectSameMatrix(child->LocalToWorld(), Reference(*child), std::string(step.name) + ", read again");
  }
}

TEST_F(TransformTest, ReparentingKeepsTheWorldPlaceEvenFromACleanMatrix) {
  GameObject* sea = Make("sea");
  sea->SetLocalPosition({100, -50, 0});
  sea->SetLocalScale({2, 2, 2});
  GameObject* fish = Make("fish");
  fish->SetLocalPosition({10, 20, 0});
  fish->SetLocalScale({1.5F, 1.5F, 1.5F});
  const Vec3 before = fish->position();  // the fish's matrices are clean from here on

  fish->SetParent(sea, true);
  EXPECT_EQ(fish->position(), before);
  EXPECT_FLOAT_EQ(fish->LocalToWorld().AxisScale().x, 1.5F);
  ExpectSameMatrix(fish->LocalToWorld(), Reference(*fish), "reparented");

  fish->SetLocalPosition({0, 0, 0});
  EXPECT_EQ(fish->position(), (Vec3{100, -50, 0}));
  EXPECT_FLOAT_EQ(fish->LocalToWorld().AxisScale().x, 1.5F) << "the scale stays as the reparenting set it";
}

// A moved object marks its children dirty only when one of them was read since the last time; the
// reads here pick which ones are clean when an ancestor moves, and every matrix must still follow.
TEST_F(TransformTest, AncestorMovesReachWhateverWasReadBeforeThem) {
  GameObject* view = Make("view");
  GameObject* layer = Make("layer", view);
  GameObject* other = Make("other", view);
  std::vector<GameObject*> fish = {Make("a", layer), Make("b", layer), Make("c", layer)};
  GameObject* catchOnA = Make("catch", fish[0]);
  layer->SetLocalScale({1.3F, 1.3F, 1});
  other->SetLocalPosition({5, 0, 0});
  for (size_t i = 0; i < fish.size(); ++i) {
    fish[i]->SetLocalPosition({static_cast<float>(i) * 10, 3, 0});
  }
  catchOnA->SetLocalEulerAngles({0, 0, 20});
  const std::vector<GameObject*> all = {view, layer, other, fish[0], fish[1], fish[2], catchOnA};

  float y = 0;
  const std::function<void()> moveView = [&] { view->SetLocalPosition({0, y -= 7, 0}); };
  const std::function<void()> moveLayer = [&] { layer->SetLocalPosition({2, y -= 3, 0}); };
  const std::function<void()> readB = [&] { (void)fish[1]->LocalToWorld(); };
  const std::function<void()> readCatch = [&] { (void)catchOnA->LocalToWorld(); };
  const std::function<void()> readLayer = [&] { (void)layer->LocalToWorld(); };
  const std::function<void()> moveCToOther = [&] { fish[2]->SetParent(other, false); };
  const std::function<void()> moveOther = [&] { other->SetLocalPosition({9, y -= 1, 0}); };
  const std::function<void()> moveB = [&] { fish[1]->SetLocalPosition({4, y -= 2, 0}); };
  struct Case {
    const char* name;
    std::vector<std::function<void()>> steps;
  };
  const std::vector<Case> cases = {
      {"nothing read between two moves", {moveView, moveView}},
      {"one fish read, then the view moves twice", {readB, moveView, moveView}},
      {"the layer read, then it moves", {readLayer, moveLayer, moveView}},
      {"a catch two levels down read, then the view moves", {readCatch, moveView, readB, moveView}},
      {"a read fish moved to a clean parent that then moves", {readB, readLayer, moveCToOther, moveOther}},
      {"read after the move, then moved again", {moveView, readB, readCatch, moveLayer, moveView}},
      {"read between every move, then left unread over two",
       {readB, moveLayer, readB, moveLayer, readB, moveLayer, moveLayer, readB, moveLayer}},
      {"read, then moved itself before each move of its parent", {readB, moveB, moveLayer, readB, moveB, moveLayer}},
      {"two read, one moved itself, then their parent moves", {readB, readCatch, moveB, moveLayer}},
      {"moved itself after every read, then its parent moves with nothing clean below",
       {readB, moveB, readB, moveB, moveLayer, readCatch, moveB, moveView}},
  };
  for (const Case& c : cases) {
    for (const auto& step : c.steps) {
      step();
    }
    for (const GameObject* o : all) {
      ExpectSameMatrix(o->LocalToWorld(), Reference(*o), std::string(c.name) + ", " + o->name());
    }
    // Every matrix is clean again here: the next case starts from the opposite state.
    moveView();
  }
}

// A child whose matrix was read is remembered by its parent until the parent next moves; one that
// is destroyed or moved away before then must be forgotten, and the parent's move must still reach
// the children that stay.
TEST_F(TransformTest, AParentForgetsAReadChildThatLeftBeforeItMoves) {
  GameObject* layer = Make("layer");
  GameObject* other = Make("other");
  GameObject* gone = Make("gone", layer);
  GameObject* away = Make("away", layer);
  GameObject* stays = Make("stays", layer);
  for (GameObject* o : {gone, away, stays}) {
    (void)o->LocalToWorld();
  }
  world.Destroy(*gone);
  away->SetParent(other, false);
  (void)away->LocalToWorld();
  world.RunFrame();
  world.RunFrame();  // the destroyed object is freed by now

  layer->SetLocalPosition({0, -300, 0});
  other->SetLocalPosition({40, 0, 0});
  ExpectSameMatrix(stays->LocalToWorld(), Reference(*stays), "the child that stayed");
  ExpectSameMatrix(away->LocalToWorld(), Reference(*away), "the child under its new parent");
  away->SetParent(layer, false);
  (void)away->LocalToWorld();
  layer->SetLocalPosition({0, -600, 0});
  ExpectSameMatrix(away->LocalToWorld(), Reference(*away), "the child back under the layer");
}

// The place watch fires once for each change of what an object's extent along y in its parent is
// built from, and never for a sideways move, a turn about y, a move of its parent, or an object
// nobody watches.
TEST_F(TransformTest, APlaceWatchFiresOnceForAChangeOfYTiltScaleOrParent) {
  struct Counter : PlaceWatcher {
    void OnPlaceChanged(GameObject& object) override { heard.push_back(object.name()); }
    std::vector<std::string> heard;
  } watcher;
  world.SetPlaceWatcher(&watcher);
  GameObject* sea = Make("sea");
  GameObject* other = Make("other");
  GameObject* fish = Make("fish", sea);
  Make("unwatched", sea)->SetLocalPosition({0, 5, 0});
  struct Case {
    const char* what;
    std::function<void()> change;
    bool fires;
  };
  const Case cases[] = {
      {"a sideways move",
       [&] {
         fish->SetLocalPosition({30, 0, 7});
       },
       false},
      {"the parent moving",
       [&] {
         sea->SetLocalPosition({0, 40, 0});
       },
       false},
      {"the parent reparented", [&] { sea->SetParent(other, true); }, false},
      {"the same y again",
       [&] {
         fish->SetLocalPosition({60, 0, 7});
       },
       false},
      {"a move in y",
       [&] {
         fish->SetLocalPosition({60, 1, 7});
       },
       true},
      {"a turn about y, which keeps every y",
       [&] {
         fish->SetLocalEulerAngles({0, 180, 0});
       },
       false},
      {"a tilt",
       [&] {
         fish->SetLocalEulerAngles({0, 180, 10});
       },
       true},
      {"x turned to minus zero",
       [&] {
         fish->SetLocalEulerAngles({-0.0F, 180, 10});
       },
       true},
      {"a scale",
       [&] {
         fish->SetLocalScale({2, 2, 1});
       },
       true},
      {"a new parent", [&] { fish->SetParent(other, false); }, true},
      {"a place in the world, through the local y",
       [&] {
         fish->SetPosition({0, -90, 0});
       },
       true},
  };
  for (const Case& c : cases) {
    fish->WatchPlace();
    watcher.heard.clear();
    c.change();
    EXPECT_EQ(watcher.heard, c.fires ? std::vector<std::string>{"fish"} : std::vector<std::string>{}) << c.what;
    if (c.fires) {
      c.change();
      fish->SetLocalPosition({0, 1000, 0});
      EXPECT_EQ(watcher.heard.size(), 1U) << c.what << ": the watch is spent";
    }
  }
  world.SetPlaceWatcher(nullptr);

  // What the watch relies on: whatever the tilt, a turn about y leaves the y row of the local matrix.
  for (const Vec3 tilt : {Vec3{0, 0, 0}, Vec3{10, 0, 0}, Vec3{0, 0, -35}, Vec3{72.5F, 0, 13}}) {
    const Affine still = Affine::Compose({3, -7, 2}, tilt, {1.5F, 0.5F, 2});
    for (const float turn : {180.0F, 37.0F, -90.0F, 1e-3F}) {
      const Affine turned = Affine::Compose({3, -7, 2}, {tilt.x, turn, tilt.z}, {1.5F, 0.5F, 2});
      for (int k = 0; k < 4; ++k) {
        EXPECT_EQ(turned.m[1][k], still.m[1][k]) << "tilt " << tilt.x << ", " << tilt.z << " turned " << turn;
      }
    }
  }
}

// Late motion for the tests below: a turn or a place owed whenever its count has moved on.
class OwedMotion final : public DeferredMotion {
 public:
  OwedMotion(GameObject& object, uint8_t moves, Vec3 to) : DeferredMotion(moves), object_(object), to_(to) {
    Follow(&count_);
  }
  void Owe() { ++count_; }
  void CatchUp() override {
    if (!Owes()) {
      return;
    }
    TakeOwed();
    ++applied;
    if ((moves() & kPosition) != 0) {
      object_.SetLocalPosition(to_);
    } else {
      object_.SetLocalEulerAngles(to_);
    }
  }
  void KeepUp() override { CatchUp(); }
  int applied = 0;

 private:
  GameObject& object_;
  Vec3 to_;
  uint64_t count_ = 0;
};

// A late place in front, owed at every look, that applies its place only to a look at the position.
class FrontPlace final : public DeferredMotion {
 public:
  FrontPlace(GameObject& object, Vec3 to) : DeferredMotion(kWhole), object_(object), to_(to) {}
  void Stand() {
    OweAtEveryLook();
    object_.PutInFront(*this);
  }
  void Owe() { owed_ = true; }
  [[nodiscard]] bool owed() const { return owed_; }
  void CatchUp() override {
    const uint8_t parts = lookedAt();
    if (DeferredMotion* b = behind(); b != nullptr && b->Owes(parts)) {
      b->CatchUp();
    }
    if ((parts & kPosition) != 0 && owed_) {
      owed_ = false;
      object_.SetLocalPosition(to_);
    }
  }
  void KeepUp() override {}
  void LeftFront() override { ++left; }
  int left = 0;

 private:
  GameObject& object_;
  Vec3 to_;
  bool owed_ = false;
};

// In front of a shake, the late place keeps the shake's owner unaware: the shake is set and found
// behind it, asked only by looks at the turn, and the place only by looks at the position. It steps
// aside, with its place applied first, for a place watch and for a motion behind that moves the
// object; a motion behind that only turns leaves it standing.
TEST_F(TransformTest, ALatePlaceInFrontOfAShakeAnswersOnlyForThePosition) {
  struct Counter : PlaceWatcher {
    void OnPlaceChanged(GameObject&) override { ++heard; }
    int heard = 0;
  } watcher;
  world.SetPlaceWatcher(&watcher);
  GameObject* sea = Make("sea");
  GameObject* catchObject = Make("catch", sea);
  OwedMotion shake(*catchObject, DeferredMotion::kRotation, {0, 0, 15});
  FrontPlace hang(*catchObject, {0, 7, 0});
  hang.Stand();
  catchObject->SetDeferredMotion(&shake);
  EXPECT_EQ(catchObject->deferredMotion(), &shake);

  shake.Owe();
  hang.Owe();
  EXPECT_EQ(catchObject->localEulerAngles().z, 15);
  EXPECT_TRUE(hang.owed()) << "a turn read: the place still waits";
  shake.Owe();
  EXPECT_EQ(catchObject->position().y, 7);
  EXPECT_EQ(shake.applied, 2) << "the whole matrix asks both";

  OwedMotion otherShake(*catchObject, DeferredMotion::kRotation, {0, 0, 30});
  catchObject->SetDeferredMotion(&otherShake);
  EXPECT_EQ(hang.left, 0);
  EXPECT_EQ(catchObject->deferredMotion(), &otherShake);

  hang.Owe();
  catchObject->WatchPlace();
  EXPECT_EQ(hang.left, 1);
  EXPECT_EQ(catchObject->localPosition().y, 7);
  EXPECT_EQ(watcher.heard, 0) << "the place owed was taken before the watch";
  EXPECT_EQ(catchObject->deferredMotion(), &otherShake);

  hang.Stand();
  OwedMotion swim(*catchObject, DeferredMotion::kPosition, {0, 3, 0});
  catchObject->SetDeferredMotion(&swim);
  EXPECT_EQ(hang.left, 2);
  EXPECT_EQ(catchObject->deferredMotion(), &swim);
  catchObject->SetDeferredMotion(nullptr);
  world.SetPlaceWatcher(nullptr);
}

}  // namespace
}  // namespace platform
