// Registration of the offers around the main screen: the stamina top-up, the rating prompt and the
// offline earnings screen.

#include "game/core/game_manager.h"
#include "game/core/game_types.h"
#include "game/rewards/fishjiesuo.h"
#include "game/rewards/stamina_out_control.h"
#include "platform/scene/type_builder.h"
#include "platform/ui/text.h"

namespace game {

// The GameManager members are added to a type that other registrations extend too, while the two
// components are registered here as types of their own. Each string stands apart from the C++ name
// beside it, so renaming a member in code leaves its registered name unchanged.
void RegisterOffersTypes(platform::TypeRegistry& registry) {
  using G = GameManager;
  platform::Extend<G>(registry)
      .Field("guanggaojiatiliPanel", &G::guanggaojiatiliPanel)
      .Field("RateUsUI", &G::RateUsUI)
      .Op("Jiatili", &G::Jiatili)
      .Op("jtl", &G::jtl)
      .Op("CheckRate", &G::CheckRate)
      .Op("CloseRate", &G::CloseRate)
      .Op("OpenRateURL", &G::OpenRateURL);

  using F = Fishjiesuo;
  platform::Register<F>(registry, "Fishjiesuo")
      .Field("gm", &F::gm)
      .Field("earnText", &F::earnText)
      .Field("obj", &F::obj)
      .Op("UpFishLV", &F::UpFishLV)
      .Op("upflv", &F::upflv)
      .Op("UpFishLVx2", &F::UpFishLVx2)
      .Op("upflv2", &F::upflv2);

  using S = StaminaOutControl;
  // No operations are listed: the work happens in OnFrame, which shows control while Tili() is
  // below 1 and does nothing while either reference is empty.
  platform::Register<S>(registry, "StaminaOutControl").Field("gm", &S::gm).Field("control", &S::control);
}

}  // namespace game
