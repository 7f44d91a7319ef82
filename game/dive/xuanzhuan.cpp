/*
 * Steps the object's local z angle once per frame, so spin speed follows the frame rate.
 */
#include "game/dive/xuanzhuan.h"

#include "platform/scene/game_object.h"

namespace game {

void Xuanzhuan::OnFrame() {
  platform::GameObject& o = gameObject();
  platform::Vec3 euler = o.localEulerAngles();
  euler.z += zuo ? 1.0F : -1.0F;
  o.SetLocalEulerAngles(euler);
}

}  // namespace game
