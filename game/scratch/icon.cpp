/*
 * Turns touches on a cell into calls to the nearest board above it in the scene tree, saying which
 * cell and which sensor was touched.
 */
#include "game/scratch/icon.h"

#include "game/scratch/ggl_manager.h"
#include "platform/scene/game_object.h"

namespace game::GuaGuaLe {

void Icon::OnCreate() {
  _manager.Reset();
  for (platform::GameObject* o = gameObject().parent(); o != nullptr; o = o->parent()) {
    if (auto* board = o->GetComponent<GGL_Manager>()) {
      _manager = platform::RefTo(*board);
      break;
    }
  }
  // Read once here, so moving the cell among its siblings later leaves the index stale.
  const platform::GameObject* cell = gameObject().parent();
  _index = cell != nullptr ? cell->SiblingIndex() : 0;
  _isHorizontal = gameObject().name() == "H";
}

void Icon::OnPointerEnter() {
  GGL_Manager* board = _manager.get();
  if (board != nullptr && board->IsPointing()) {
    board->OnIconShowed(_index, _isHorizontal);
  }
}

void Icon::OnPointerDown() {
  if (GGL_Manager* board = _manager.get()) {
    board->OnIconShowed(_index, _isHorizontal);
  }
}

}  // namespace game::GuaGuaLe
