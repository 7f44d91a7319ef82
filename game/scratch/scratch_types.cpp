// Registration of the scratch card's component types.

#include "game/core/game_manager.h"
#include "game/core/game_types.h"
#include "game/scratch/ggl_manager.h"
#include "game/scratch/icon.h"
#include "platform/render/camera.h"
#include "platform/scene/type_builder.h"
#include "platform/ui/text.h"

namespace game {

// The quoted names are separate from the C++ identifiers: renaming a member here leaves its
// registered name as it was, while changing a string breaks whatever looks the member up by the
// old one.
void RegisterScratchTypes(platform::TypeRegistry& registry) {
  // The scratch card's part of the game manager: its board, prizes, payouts and buttons.
  using G = GameManager;
  // Extend adds these members to the game manager's type, whereas the two scratch types below are
  // registered whole, under names of their own.
  platform::Extend<G>(registry)
      .Field("gglMgr", &G::gglMgr)
      .Op("RegistGGL", &G::RegistGGL)
      .Op("HideGGLBg", &G::HideGGLBg)
      .Op("UpdateGGLtimes", &G::UpdateGGLtimes)
      .Op("SetGGL", &G::SetGGL)
      .Op("GGLALLIconShowFinished", &G::GGLALLIconShowFinished)
      .Op("OnGGLRewardClose", &G::OnGGLRewardClose)
      .Op("OnGGLDoubleReward", &G::OnGGLDoubleReward)
      .Op("OnBtnLock", &G::OnBtnLock)
      .Op("OnBtnNoTicket", &G::OnBtnNoTicket)
      .Op("ShowInter", &G::ShowInter);

  using S = GGL_Manager;
  // IsPointing goes through its accessor pair because the flag behind it is private, and ready can
  // only be read because set-up alone decides it. InitGGL, which takes handlers, and the methods
  // that return a Routine are not listed. Listing OnIconShowed lets a cell be reported by name,
  // without a pointer event.
  platform::Register<S>(registry, "GGL_Manager")
      .Field("MainCamera", &S::MainCamera)
      .Field("DefaultReward", &S::DefaultReward)
      .Property("IsPointing", &S::IsPointing, &S::set_IsPointing)
      .Field("_isLock", &S::_isLock)
      .Field("_isFingerShowed", &S::_isFingerShowed)
      .Field("_lastIconGroup", &S::_lastIconGroup)
      .Field("_groupCount", &S::_groupCount)
      .Field("_loadFromResources", &S::_loadFromResources)
      .Field("_halfW", &S::_halfW)
      .Field("_halfH", &S::_halfH)
      .Field("_textTicket", &S::_textTicket)
      .ReadOnly("ready", &S::ready)
      .Op("SetGGL", &S::SetGGL)
      .Op("HideGGLBg", &S::HideGGLBg)
      .Op("ShowRewardBg", &S::ShowRewardBg)
      .Op("HideRewardBg", &S::HideRewardBg)
      .Op("ShowSpecialReward", &S::ShowSpecialReward)
      .Op("HideReward", &S::HideReward)
      .Op("RV_Lock_CallBack", &S::RV_Lock_CallBack)
      .Op("RV_NoTicket_CallBack", &S::RV_NoTicket_CallBack)
      .Op("RV_Double_CallBack", &S::RV_Double_CallBack)
      .Op("OnIconShowed", &S::OnIconShowed)
      .Op("GetTicketNumber", &S::GetTicketNumber)
      .Op("AddTicket", &S::AddTicket)
      .Op("ExpendTicket", &S::ExpendTicket)
      .Op("GetPlayTimes", &S::GetPlayTimes)
      .Op("AddPlayTimes", &S::AddPlayTimes)
      .Op("ShowLock", &S::ShowLock)
      .Op("HideLock", &S::HideLock)
      .Op("ShowNoTicket", &S::ShowNoTicket)
      .Op("HideNoTicket", &S::HideNoTicket)
      .Op("ShowReward", &S::ShowReward)
      .Op("ShowFinger", &S::ShowFinger)
      .Op("HideFinger", &S::HideFinger);

  using I = GuaGuaLe::Icon;
  // Icon::OnCreate works out all three fields from the scene tree, so a value written before it
  // runs does not last.
  platform::Register<I>(registry, "GuaGuaLe.Icon")
      .Field("_index", &I::_index)
      .Field("_isHorizontal", &I::_isHorizontal)
      .Field("_manager", &I::_manager);
}

}  // namespace game
