// Registration of money mode's component types: the variant check, the gate with the deep-link
// receiver, the hidden toggle and the withdrawal screen.

#include "game/core/game_types.h"
#include "game/money/deep_link.h"
#include "game/money/test_check.h"
#include "game/money/tixian.h"
#include "game/money/zuobi.h"
#include "platform/scene/type_builder.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"

namespace game {

void RegisterMoneyTypes(platform::TypeRegistry& registry) {
  platform::Register<TestCheck>(registry, "TestCheck");
  platform::Register<DeepLink>(registry, "DeepLink")
      .Field("xianjin", &DeepLink::xianjin)
      .Field("daibi", &DeepLink::daibi)
      .Field("loading", &DeepLink::loading)
      .Property("abcanshu", &DeepLink::abcanshu, &DeepLink::set_abcanshu)
      .Op("ReceiveURI", &DeepLink::ReceiveURI);
  platform::Register<Zuobi>(registry, "Zuobi")
      .Field("clickTimes", &Zuobi::clickTimes)
      .Op("OnBiA", &Zuobi::OnBiA)
      .Op("OnBiB", &Zuobi::OnBiB);
  platform::Register<Tixian>(registry, "Tixian")
      .Field("xianjinTxt", &Tixian::xianjinTxt)
      .Field("tokenTxt", &Tixian::tokenTxt)
      .Field("tip", &Tixian::tip)
      .Field("tipb", &Tixian::tipb)
      .Op("OnRedeemBtnClick", &Tixian::OnRedeemBtnClick);
}

}  // namespace game
