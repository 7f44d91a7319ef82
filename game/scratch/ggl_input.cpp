// The finger on the board: brush strokes while the pointer is held, the sensors' reports and the
// moment a card is fully uncovered.
#include <string>

#include "game/ads/analytics_events.h"
#include "game/scratch/card_prize.h"
#include "game/scratch/ggl_manager.h"
#include "platform/core/log.h"
#include "platform/render/camera.h"
#include "platform/render/trail_renderer.h"
#include "platform/scene/game_object.h"
#include "platform/scene/world.h"
#include "platform/ui/pointer_input.h"
#include "platform/ui/rect_transform.h"

namespace game {

void GGL_Manager::OnFrame() {
  if (!ready_) {
    return;
  }
  if (_isLock) {
    PayOwedBrushMove();
    return;
  }
  const platform::PointerState& pointer = world().Require<platform::PointerInput>().pointer();
  platform::GameObject* brush = BrushObject();
  if (pointer.pressedThisFrame) {
    HideFinger();
    isPointing_ = true;
    const platform::Vec3 at = VectorTransfer({pointer.x, pointer.y});
    // A fresh ribbon, placed before it shows: separate strokes are never joined by a line.
    _brush->Clear();
    brush->SetPosition(at);
    brushMoveOwed_ = false;
    brush->SetActive(true);
  }
  if (pointer.held) {
    FollowFinger(*brush, {pointer.x, pointer.y});
  } else {
    PayOwedBrushMove();
  }
  if (pointer.releasedThisFrame) {
    isPointing_ = false;
    brush->SetActive(false);
  }
}

void GGL_Manager::FollowFinger(platform::GameObject& brush, platform::Vec2 screen) {
  // Steering the hook holds the pointer for most of a dive while the board is closed. A hidden
  // brush paints nothing, so while the finger stays down it is moved only once it shows.
  if (brush.activeInHierarchy()) {
    brush.SetPosition(VectorTransfer(screen));
    brushMoveOwed_ = false;
    return;
  }
  owedPointedAt_ = PointedAt(screen);
  brushMoveOwed_ = true;
}

void GGL_Manager::PayOwedBrushMove() {
  // The first frame after such a stroke, locked or not held, leaves the brush where the finger
  // last held it, as if it had followed all along.
  if (!brushMoveOwed_) {
    return;
  }
  brushMoveOwed_ = false;
  if (platform::GameObject* brush = BrushObject()) {
    brush->SetPosition(BrushPlace(owedPointedAt_));
  }
}

platform::Vec3 GGL_Manager::VectorTransfer(platform::Vec2 screen) const {
  return BrushPlace(PointedAt(screen));
}

platform::Vec3 GGL_Manager::PointedAt(platform::Vec2 screen) const {
  // Without a camera of its own the board reads the pointer on the canvas directly.
  if (const platform::Camera* view = MainCamera.get()) {
    return view->ScreenToWorld(screen.x, screen.y);
  }
  const platform::Vec2 canvas = world().ScreenToCanvas(screen.x, screen.y);
  return {canvas.x, canvas.y, 0};
}

platform::Vec3 GGL_Manager::BrushPlace(platform::Vec3 pointedAt) const {
  const platform::Vec3 local = _rect->gameObject().InverseTransformPoint(pointedAt);
  const float u = (local.x + _halfW) / (2 * _halfW);
  const float v = (local.y + _halfH) / (2 * _halfH);
  return _maskCamera->ViewportToWorld({u, v, 0}) + platform::Vec3{0, 0, 1};
}

void GGL_Manager::OnIconShowed(int index, bool isHorizontal) {
  switch (scratch::MarkRevealed(_isIconShowed, index, isHorizontal)) {
    case scratch::Reveal::AlreadySet:
      // A repeated report of the same flag runs no callback.
      return;
    case scratch::Reveal::CellFlag:
      if (_onIconShowed) {
        _onIconShowed(index);
      }
      return;
    case scratch::Reveal::CardFinished:
      if (_onIconShowed) {
        _onIconShowed(index);
      }
      world().StartRoutine(*this, AllIconShowed());
      return;
  }
}

platform::Routine GGL_Manager::AllIconShowed() {
  world().log().Info("全部刮出");
  ExpendTicket();
  _isLock = true;
  isPointing_ = false;  // as for any lock: the stroke that finished the card ends with it
  if (platform::GameObject* brush = BrushObject()) {
    brush->SetActive(false);
  }
  AddPlayTimes();
  const int played = GetPlayTimes();
  if (!scratch::IsCashCardFinished(played)) {
    ShowReward();
  }
  if (_onAllIconShowed) {
    _onAllIconShowed();
  }
  const std::string count = std::to_string(played);
  SendEvent(world(), kScratchAllRevealed,
            {"id", count, "stage_id", StageText(world()), "next_stage_id", count, "other_str1", CashText(world()),
             "other_int1", TokenText(world()), "other_int2", StartTimesText(world())});
  co_await platform::NextFrame();
}

}  // namespace game
