// Registration of the components that only show what the game does: the pop-ups' rise and fade,
// the settlement's trophy and the dive's depth readout. They hold no game state.

#include "game/core/game_manager.h"
#include "game/core/game_types.h"
#include "game/dive/depth_readout.h"
#include "game/effects/catch_trophy.h"
#include "game/effects/popup_rise.h"
#include "platform/scene/type_builder.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace game {

void RegisterEffectsTypes(platform::TypeRegistry& registry) {
  platform::Register<PopupRise>(registry, "PopupRise")
      .Field("rise", &PopupRise::rise)
      .Field("riseSeconds", &PopupRise::riseSeconds)
      .Field("fadeAfter", &PopupRise::fadeAfter)
      .Field("fadeSeconds", &PopupRise::fadeSeconds)
      .Field("waitForMove", &PopupRise::waitForMove)
      .Field("holdOnScreen", &PopupRise::holdOnScreen)
      .Field("margin", &PopupRise::margin);

  platform::Register<CatchTrophy>(registry, "CatchTrophy")
      .Field("gm", &CatchTrophy::gm)
      .Field("picture", &CatchTrophy::picture)
      .Field("emptySprite", &CatchTrophy::emptySprite)
      .Field("emptyCaption", &CatchTrophy::emptyCaption);

  platform::Register<DepthReadout>(registry, "DepthReadout")
      .Field("text", &DepthReadout::text)
      .Field("gm", &DepthReadout::gm);
}

}  // namespace game
