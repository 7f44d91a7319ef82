// Registration of the drift bottle's component types, and its part of the game manager.

#include "game/bottles/controller_cishu.h"
#include "game/bottles/piaoliuping.h"
#include "game/bottles/view_cishu.h"
#include "game/core/game_manager.h"
#include "game/core/game_types.h"
#include "platform/scene/type_builder.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace game {

namespace {

// The bottles' part of the game manager: the floating and the under-sea bottle, the bottle panel,
// and the scheduler's and the pickup's operations.
void ExtendGameManager(platform::TypeRegistry& registry) {
  using G = GameManager;
  // GameManager gets only an extension here, while the three types below are registered whole.
  // Each string stands apart from its member pointer, so renaming a member in C++ leaves the
  // registered name as it was.
  platform::Extend<G>(registry)
      .Field("ping", &G::ping)
      .Field("shuixiaping", &G::shuixiaping)
      .Field("plpUI", &G::plpUI)
      .Field("diaodaoping", &G::diaodaoping)
      .Field("showUnderSeaBottle", &G::showUnderSeaBottle)
      .Op("CheckPing", &G::CheckPing)
      .Op("Getpingzi", &G::Getpingzi)
      .Op("PlaceUnderSeaBottle", &G::PlaceUnderSeaBottle)
      .Op("TapPiaoliuping", &G::TapPiaoliuping)
      .Op("ShowTicketOrHaixingUnderSea", &G::ShowTicketOrHaixingUnderSea)
      .Op("set_showUnderSeaBottle", &G::set_showUnderSeaBottle);
}

}  // namespace

void RegisterBottlesTypes(platform::TypeRegistry& registry) {
  ExtendGameManager(registry);

  using P = Piaoliuping;
  // startpos and startrot are set nowhere in the class, yet OnEnable restores them and the
  // movements are measured from startpos, so their values have to come from outside.
  platform::Register<P>(registry, "Piaoliuping")
      .Field("startpos", &P::startpos)
      .Field("startrot", &P::startrot)
      .Field("speed", &P::speed)
      .Field("dian", &P::dian)
      .Field("nei", &P::nei)
      .Op("Dianle", &P::Dianle);

  using C = Controller_Cishu;
  // model_Cishu has no entry: it is a plain pointer to the program's one model, which the
  // constructor fills in.
  platform::Register<C>(registry, "Controller_Cishu")
      .Field("view_Cishu", &C::view_Cishu)
      .Field("gm", &C::gm)
      .Op("OnPingziCheck", &C::OnPingziCheck)
      .Op("ShowDisableTip", &C::ShowDisableTip)
      .Op("SaveInOnClick", &C::SaveInOnClick);

  using V = View_Cishu;
  // No operation is listed, as the view's only method is its OnEnable hook. Controller_Cishu
  // reaches the picture, texts, button and bottle through these references and skips whichever is
  // null.
  platform::Register<V>(registry, "View_Cishu")
      .Field("controller_Cishu", &V::controller_Cishu)
      .Field("pingzi_img", &V::pingzi_img)
      .Field("tips_text", &V::tips_text)
      .Field("pingziDisableTip_obj", &V::pingziDisableTip_obj)
      .Field("remainCishu_text", &V::remainCishu_text)
      .Field("self_Btn", &V::self_Btn)
      .Field("plp", &V::plp);
}

}  // namespace game
