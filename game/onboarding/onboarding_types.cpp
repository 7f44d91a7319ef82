// Registration of the onboarding's component types: the tutorial, the first-time gift panel, the
// self-hiding tips and the top bar.

#include "game/core/game_types.h"
#include "game/onboarding/first_give.h"
#include "game/onboarding/first_time_controller.h"
#include "game/onboarding/hide_tip.h"
#include "game/onboarding/top_menu_contoller.h"
#include "game/onboarding/tutorial.h"
#include "platform/render/particle_system.h"
#include "platform/scene/type_builder.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/text.h"

namespace game {

void RegisterOnboardingTypes(platform::TypeRegistry& registry) {
  using T = Tutorial;
  // The strings are separate from the C++ identifiers, so renaming a member leaves its registered
  // name as it was, odd spellings included. FirstShow is listed although it is an internal step,
  // because GiveFirstXianjin schedules it by that name. The two properties go through accessors
  // that read and write the key-value store, so they have no member behind them. The running tween
  // handle and the static instance are left out, being runtime state.
  platform::Register<T>(registry, "Tutorial")
      .Field("gofishbtn", &T::gofishbtn)
      .Field("meiyuan", &T::meiyuan)
      .Field("token", &T::token)
      .Field("tishi", &T::tishi)
      .Field("shuixiaping", &T::shuixiaping)
      .Field("step", &T::step)
      .Field("cishu", &T::cishu)
      .Field("firstTimeGive", &T::firstTimeGive)
      .Field("firstClickWallet", &T::firstClickWallet)
      .Field("destiPos", &T::destiPos)
      .Field("currentTutorialState", &T::currentTutorialState)
      .Property("NeedTutorial", &T::NeedTutorial, &T::set_NeedTutorial)
      .Property("doShowFirstGetMoneyTutorial", &T::doShowFirstGetMoneyTutorial, &T::set_doShowFirstGetMoneyTutorial)
      .Op("GiveFirstXianjin", &T::GiveFirstXianjin)
      .Op("FirstShow", &T::FirstShow)
      .Op("BeginTutorial", &T::BeginTutorial)
      .Op("CloseWalletInTutoring", &T::CloseWalletInTutoring)
      .Op("SecondTutorial", &T::SecondTutorial)
      .Op("ThirdTutorial", &T::ThirdTutorial)
      .Op("clickWalletInTutoring", &T::clickWalletInTutoring)
      .Op("ForthTutorial", &T::ForthTutorial)
      .Op("EndTutorial", &T::EndTutorial)
      .Op("AfterFirtGive", &T::AfterFirtGive)
      .Op("GGLTutorial", &T::GGLTutorial)
      .Op("GGLend", &T::GGLend);
  platform::Register<FirstGive>(registry, "FirstGive").Field("FirstGiveXianjintxt", &FirstGive::FirstGiveXianjintxt);
  using F = FirstTimeController;
  // Only the object references are registered; the entrance routine is started directly by
  // OnEnable and needs no name.
  platform::Register<F>(registry, "FirstTimeController")
      .Field("starParticle", &F::starParticle)
      .Field("leftBg", &F::leftBg)
      .Field("rightBg", &F::rightBg)
      .Field("upPart", &F::upPart)
      .Field("midPart", &F::midPart)
      .Field("downPart", &F::downPart);
  // HideTip::OnEnable passes this same string to Invoke, so the two must change together.
  platform::Register<HideTip>(registry, "HideTip").Op("hideMyself", &HideTip::hideMyself);
  // The manager reference and the cached texts stay unregistered, since OnFrame fills them by
  // itself.
  platform::Register<TopMenuContoller>(registry, "TopMenuContoller")
      .Field("jinbtxt", &TopMenuContoller::jinbtxt)
      .Field("xjtxt", &TopMenuContoller::xjtxt)
      .Field("dbtxt", &TopMenuContoller::dbtxt);
}

}  // namespace game
