// Registration of the dive's component types: their scene fields and their operations.

#include "game/core/game_manager.h"
#include "game/core/game_types.h"
#include "game/dive/fish.h"
#include "game/dive/fish_school.h"
#include "game/dive/gaming_control.h"
#include "game/dive/loading_effect.h"
#include "game/dive/shuibo.h"
#include "game/dive/ui_effect.h"
#include "game/dive/xuanzhuan.h"
#include "game/dive/yg_parent.h"
#include "game/dive/yugou.h"
#include "platform/render/line_renderer.h"
#include "platform/scene/type_builder.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace game {

namespace {

// The dive's part of the game manager: the view, the hook, the sea and the ascent's state.
void ExtendGameManager(platform::TypeRegistry& registry) {
  using G = GameManager;
  platform::Extend<G>(registry)
      // Without the view or the hook a dive would start and never settle.
      .RequiredField("mainCam", &G::mainCam)
      .RequiredField("yugou", &G::yugou)
      .Field("yg", &G::yg)
      .Field("gc", &G::gc)
      .Field("fishParent", &G::fishParent)
      .Field("seaParent", &G::seaParent)
      .Field("effect", &G::effect)
      .Field("start", &G::start)
      .Field("speed", &G::speed)
      .Field("dancishengying", &G::dancishengying);
}

}  // namespace

void RegisterDiveTypes(platform::TypeRegistry& registry) {
  ExtendGameManager(registry);
  platform::Register<Yugou>(registry, "Yugou")
      .Field("x", &Yugou::x)
      .Field("line", &Yugou::line)
      .Field("lineend", &Yugou::lineend)
      .Field("rodTip", &Yugou::rodTip)
      .Field("number", &Yugou::number)
      .Property("beizhua", &Yugou::Beizhua, &Yugou::SetBeizhua)
      .Field("gm", &Yugou::gm)
      .Field("effect", &Yugou::effect)
      .ReadOnly("tempx", &Yugou::fanTable)
      .ReadOnly("caughtCount", &Yugou::caughtCount)
      .Op("InitBeizhua", &Yugou::InitBeizhua)
      .Op("xiaoshi", &Yugou::xiaoshi);

  platform::Register<GamingControl>(registry, "GamingControl")
      .Field("text", &GamingControl::text)
      .Field("yg", &GamingControl::yg)
      .Field("gm", &GamingControl::gm);

  platform::Register<YGparent>(registry, "YGparent").Field("x", &YGparent::x);

  // "type" is also the key that names a component in scene files, so templates set the kind of catch
  // through its enumeration's name, "fishType"; the driver may use either.
  platform::Register<Fish>(registry, "Fish")
      .Field("price", &Fish::price)
      .Field("x", &Fish::x)
      .Field("left", &Fish::left)
      .Field("yukuan", &Fish::yukuan)
      .Property("beizhua", &Fish::beizhua, &Fish::SetBeizhua)
      .Field("type", &Fish::type)
      .Field("fishType", &Fish::type)
      .Op("SetFishCollider", &Fish::SetFishCollider)
      .Op("SetFishPivotDefault", &Fish::SetFishPivotDefault);

  platform::Register<FishSchool>(registry, "FishSchool");

  platform::Register<UIeffect>(registry, "UIeffect").Field("destination", &UIeffect::destination);
  platform::Register<LoadingEffect>(registry, "LoadingEffect");
  platform::Register<Xuanzhuan>(registry, "Xuanzhuan").Field("zuo", &Xuanzhuan::zuo);
  platform::Register<shuibo>(registry, "shuibo").Field("img", &shuibo::img);
}

}  // namespace game
