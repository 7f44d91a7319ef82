#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/core/log.h"
#include "platform/render/camera.h"
#include "platform/render/render_texture.h"
#include "platform/render/render_types.h"
#include "platform/render/trail_renderer.h"
#include "platform/scene/game_object.h"
#include "platform/scene/type_builder.h"
#include "platform/scene/world.h"

namespace platform {
namespace {

// Paints every live trail whole, every frame, onto a picture of its own, as a brush camera would
// if it kept no memory of earlier paints. Created right after the camera, it runs right after it.
class WholePainter : public Component {
 public:
  void OnFrame() override {
    picture.width = camera->targetTexture->width;
    picture.height = camera->targetTexture->height;
    // The camera wipes its target on its first paint, as on every paint of a wiping frame.
    if (clearEveryFrame || first_) {
      picture.Clear();
      first_ = false;
    }
    std::vector<TrailRenderer*> trails;
    world().FindAll(trails);
    for (const TrailRenderer* trail : trails) {
      const auto& points = trail->points();
      if (!trail->IsLive() || points.empty()) {
        continue;
      }
      const float radius = trail->width * 0.5F / (2.0F * camera->orthographicSize);
      Vec3 last = camera->WorldToViewport(points.front().position);
      picture.Stroke(last.x, last.y, last.x, last.y, radius);
      for (size_t i = 1; i < points.size(); ++i) {
        const Vec3 next = camera->WorldToViewport(points[i].position);
        picture.Stroke(last.x, last.y, next.x, next.y, radius);
        last = next;
      }
    }
  }
  Camera* camera = nullptr;
  RenderTexture picture;
  bool clearEveryFrame = false;

 private:
  bool first_ = true;
};

class CameraPaintTest : public ::testing::Test {
 protected:
  CameraPaintTest() {
    RegisterRenderTypes(registry);
    Register<WholePainter>(registry, "WholePainter");
    GameObject* mask = world.CreateObject("MaskCamera");
    target = world.AddComponent<RenderTexture>(*mask);
    target->width = 120;
    target->height = 90;
    camera = world.AddComponent<Camera>(*mask);
    camera->orthographicSize = 300;
    camera->targetTexture = RefTo(*target);
    camera->SetClearMode(CameraClear::Nothing);
    whole = world.AddComponent<WholePainter>(*mask);
    whole->camera = camera;
    brushObject = world.CreateObject("Brush", mask);
    brush = world.AddComponent<TrailRenderer>(*brushObject);
    brush->time = 0.2F;
    brush->width = 30;
    world.Activate(*mask);
  }

  void SecondBrush() {
    second = world.CreateObject("Brush2", &camera->gameObject());
    world.AddComponent<TrailRenderer>(*second)->width = 24;
    world.Activate(*second);
  }

  TypeRegistry registry;
  Log log;
  World world{registry, log};
  RenderTexture* target = nullptr;
  Camera* camera = nullptr;
  WholePainter* whole = nullptr;
  GameObject* brushObject = nullptr;
  TrailRenderer* brush = nullptr;
  GameObject* second = nullptr;
};

// A finger rubbing across the card while the board is disturbed in every way a paint can be: the
// camera painting only what is new must leave the picture a whole repaint leaves, frame for frame.
TEST_F(CameraPaintTest, NewSegmentsOnlyPaintWhatWholeRepaintsPaint) {
  struct Disturbance {
    int frame;
    std::string what;
    std::function<void()> act;
  };
  const std::vector<Disturbance> disturbances = {
      {20, "the target cleared by the game",
       [&] {
         target->Clear();
         whole->picture.Clear();
       }},
      {30, "the trail forgotten", [&] { brush->Clear(); }},
      {40, "the brush widened", [&] { brush->width = 60; }},
      {50, "the brush hidden", [&] { brushObject->SetActive(false); }},
      {55, "the brush shown", [&] { brushObject->SetActive(true); }},
      {60, "the camera moved",
       [&] {
         camera->gameObject().SetLocalPosition({40, -20, 0});
       }},
      {70, "the view narrowed", [&] { camera->orthographicSize = 200; }},
      {80, "the picture resized", [&] { target->width = 160; }},
      {90, "a wiping frame",
       [&] {
         camera->SetClearMode(CameraClear::SolidColor);
         whole->clearEveryFrame = true;
       }},
      {91, "keeping again",
       [&] {
         camera->SetClearMode(CameraClear::Nothing);
         whole->clearEveryFrame = false;
       }},
      {100, "a second brush", [&] { SecondBrush(); }},
      {110, "the first brush gone", [&] { world.Destroy(*brushObject); }},
  };
  size_t next = 0;
  for (int frame = 0; frame < 120; ++frame) {
    std::string last = "the first frames";
    while (next < disturbances.size() && disturbances[next].frame == frame) {
      disturbances[next].act();
      last = disturbances[next].what;
      ++next;
    }
    // A zigzag over the card, fast enough that points fall off the trail's tail as it goes.
    const float x = -250.0F + 4.0F * static_cast<float>(frame * 7 % 125);
    const float y = -200.0F + 3.3F * static_cast<float>(frame);
    if (frame < 110) {
      brushObject->SetLocalPosition({x, y, 0});
    }
    if (second != nullptr) {
      second->SetLocalPosition({-x, y, 0});
    }
    world.RunFrame();
    ASSERT_EQ(target->coverage(), whole->picture.coverage()) << "frame " << frame << ", after " << last;
    ASSERT_EQ(target->paintedShare(), whole->picture.paintedShare()) << "frame " << frame;
  }
  EXPECT_GT(target->paintedShare(), 0.2F);
}

}  // namespace
}  // namespace platform
