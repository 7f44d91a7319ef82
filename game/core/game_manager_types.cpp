// The game manager's core part: the saved profile, the main screen, the upgrades and the seams of
// features still to come. Each feature adds its own part from its own *_types.cpp (Extend).
#include "game/core/game_manager.h"
#include "game/core/game_types.h"
#include "platform/anim/skeleton_animation.h"
#include "platform/scene/type_builder.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace game {

// Saved values are registered as getter and setter pairs, not as plain fields, so a write by name
// goes through the same setter as one from code: setting jinbi saves the balance and also redraws
// its counter. The registered names are separate from the store keys, for example Tili here and
// "tili" in the store, so changing one does not change the other. A new saved value needs its
// accessors in game_manager_profile.cpp as well as its line here.
void RegisterGameManager(platform::TypeRegistry& registry) {
  using G = GameManager;
  // The names are plain strings that the compiler cannot check against their other uses. Invoke in
  // game_manager.cpp asks for "SetText" and "Xianshiyugou" by text, so those names have to change
  // together with the entries here. isShowTicketUnderSea is read-only because it is worked out
  // from two other saved values and has no setter. Dive members such as yg and start are left out
  // on purpose, since the dive's own part registers them.
  platform::Register<G>(registry, "GameManager")
      // Saved profile.
      .Property("startTimes", &G::startTimes, &G::set_startTimes)
      .Property("Tili", &G::Tili, &G::set_Tili)
      .Property("isWaitingAddTili", &G::isWaitingAddTili, &G::set_isWaitingAddTili)
      .Property("waitedAddTiliTimespan", &G::waitedAddTiliTimespan, &G::set_waitedAddTiliTimespan)
      .Property("time", &G::time, &G::set_time)
      .Property("lixianshouyi", &G::lixianshouyi, &G::set_lixianshouyi)
      .Property("fishLevel", &G::fishLevel, &G::set_fishLevel)
      .Property("jinbi", &G::jinbi, &G::set_jinbi)
      .Property("xianjin", &G::xianjin, &G::set_xianjin)
      .Property("daibi", &G::daibi, &G::set_daibi)
      .Property("LineDistance", &G::LineDistance, &G::set_LineDistance)
      .Property("HookNumber", &G::HookNumber, &G::set_HookNumber)
      .Property("beRateTimes", &G::beRateTimes, &G::set_beRateTimes)
      .Property("isShowGGLbtn", &G::isShowGGLbtn, &G::set_isShowGGLbtn)
      .Property("hasGGLtutorial", &G::hasGGLtutorial, &G::set_hasGGLtutorial)
      .Property("timesToShowBottle", &G::timesToShowBottle, &G::set_timesToShowBottle)
      .Property("showOntheSeaBottle", &G::showOntheSeaBottle, &G::set_showOntheSeaBottle)
      .Property("shici", &G::shici, &G::set_shici)
      .Property("haixingTimes", &G::haixingTimes, &G::set_haixingTimes)
      .Property("toShowTicketTimes", &G::toShowTicketTimes, &G::set_toShowTicketTimes)
      .Property("isTicket", &G::isTicket, &G::set_isTicket)
      .Property("shiB", &G::shiB, &G::set_shiB)
      .ReadOnly("isShowTicketUnderSea", &G::isShowTicketUnderSea)
      // Scene references: the main screen, and the panels of features still to come.
      .Field("skeleton", &G::skeleton)
      .Field("mainUI", &G::mainUI)
      .Field("LineTxt", &G::LineTxt)
      .Field("HookTxt", &G::HookTxt)
      .Field("linecost", &G::linecost)
      .Field("hookcost", &G::hookcost)
      .Field("jinbiTxt", &G::jinbiTxt)
      .Field("xianjinTxt", &G::xianjinTxt)
      .Field("daibiTxt", &G::daibiTxt)
      .Field("tiliTxt", &G::tiliTxt)
      .Field("tilijindu", &G::tilijindu)
      .Field("shijian", &G::shijian)
      .Field("jiatilishijian", &G::jiatilishijian)
      .Field("gglBtn", &G::gglBtn)
      .Field("GGLtimesText", &G::GGLtimesText)
      .Field("plpgetUI", &G::plpgetUI)
      .Field("plpxianjinTxt", &G::plpxianjinTxt)
      .Field("dangqianxianjintext", &G::dangqianxianjintext)
      .Field("tip", &G::tip)
      // Run-time state.
      .Field("mytime", &G::mytime)
      .Field("isHaixing", &G::isHaixing)
      // Operations: the main screen and the upgrades.
      .Op("SetText", &G::SetText)
      .Op("StartGame", &G::StartGame)
      .Op("Xianshiyugou", &G::Xianshiyugou)
      .Op("SetCost", &G::SetCost)
      .Op("ReadLine", &G::ReadLine)
      .Op("ReadHook", &G::ReadHook)
      .Op("UpLine", &G::UpLine)
      .Op("UpHook", &G::UpHook);
}

}  // namespace game
