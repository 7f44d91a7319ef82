/*
 * Lists the scene fields and operations of LevelUpButton and SoundMgr in the type registry, one
 * string and one member pointer at a time, in a single call.
 */
#include "game/core/game_manager.h"
#include "game/core/game_types.h"
#include "game/core/level_up_button.h"
#include "game/core/sound_mgr.h"
#include "platform/audio/audio_source.h"
#include "platform/scene/type_builder.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"

namespace game {

void RegisterCoreTypes(platform::TypeRegistry& registry) {
  using L = LevelUpButton;
  // Several names differ by a few letters only, such as jbzheng and zheng or jbhui and hui, and a
  // string paired with the wrong member of the same type would still compile.
  platform::Register<L>(registry, "LevelUpButton")
      .Field("newIcon", &L::newIcon)
      .Field("gm", &L::gm)
      .Field("bt", &L::bt)
      .Field("texiao", &L::texiao)
      .Field("target", &L::target)
      .Field("btn", &L::btn)
      .Field("keshengji", &L::keshengji)
      .Field("bukeshengji", &L::bukeshengji)
      .Field("zheng", &L::zheng)
      .Field("hui", &L::hui)
      .Field("jbzheng", &L::jbzheng)
      .Field("jbhui", &L::jbhui)
      .Field("huiimg", &L::huiimg)
      .Field("jbimg", &L::jbimg)
      .Op("Dianjitexiao", &L::Dianjitexiao);

  // Every feature plays sounds through the scene's one player.
  platform::Register<SoundMgr>(registry, "SoundMgr")
      .Field("audiosource", &SoundMgr::audiosource)
      .Field("ac", &SoundMgr::ac)
      .Op("PlayAudio", &SoundMgr::PlayAudio);
}

}  // namespace game
