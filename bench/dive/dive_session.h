#pragma once

#include <string_view>

#include "game/core/settings.h"
#include "platform/audio/audio_output.h"
#include "platform/core/log.h"
#include "platform/physics2d/physics2d.h"
#include "platform/scene/world.h"
#include "platform/scene_file/scene_loader.h"
#include "platform/services/asset_folder.h"
#include "platform/services/clock.h"
#include "platform/services/random.h"
#include "platform/store/memory_store.h"
#include "platform/tween/tween_system.h"
#include "platform/ui/pointer_input.h"

namespace game {
class GameManager;
}

namespace bench {

// Sound goes nowhere: a recording output would grow with every clip.
class SilentAudio : public platform::AudioOutput {
 public:
  void Play(std::string_view /*clip*/, float /*volume*/, uint32_t /*source*/) override {}
  void StopSource(uint32_t /*source*/) override {}
};

// What the sea holds when the ascent begins.
enum class Sea {
  // As the dive start filled it: the ascent catches what the hook meets.
  AsFilled,
  // The first 51 fish already hang on the hook, as in a dive that filled every hook.
  FullHook,
  // Nothing at all: every fish and bubble destroyed, the catch empty.
  Empty,
};

// The main scene with the services a game session gives it, on a profile with the longest line and
// the most hooks (510 m and 51), driven to the first frame of the ascent.
class DiveSession {
 public:
  explicit DiveSession(Sea sea);
  DiveSession(const DiveSession&) = delete;
  DiveSession& operator=(const DiveSession&) = delete;

  // One game frame, as the session runs it: the clock moves on, then the world runs.
  void Frame();
  // Past the 10 s of the catches' swinging and the pop-ups' lives: the steady state of the ascent.
  void Settle();
  // The ascent would reach the top within a few hundred frames at full-hook speed; put the view
  // back down between measured frames so every one of them is an ascent frame.
  void KeepDiving();
  // The finger sweeping across the screen, as a player steering for fish does; call once a frame.
  void SweepFinger();
  // Moves the next fish that swims free onto the hook, so the next frame catches it; false when
  // none is left or every hook is taken.
  bool PutFishOnHook();
  // Puts the view one step above the surface: the next frame starts the settlement.
  void RiseToSurface();
  // Reads the settlement's pop-up template, as the first dive of a session has done for every dive
  // after it, so the surface frame builds its pop-ups from the cached description.
  void LoadSettlementTemplates();

  // The trigger pass alone, as the frame runs it.
  void TriggerPass() { physics_.Step(world_); }

  [[nodiscard]] bool ascending() const;
  [[nodiscard]] size_t fishCount() const;
  [[nodiscard]] size_t bubbleCount() const;
  [[nodiscard]] int caught() const;

 private:
  void FillHook();
  void ClearSea();

  platform::Log log_;
  platform::MemoryStore store_{log_};
  platform::ManualClock clock_{platform::LocalTime{1'750'000'000, 0}};
  platform::Random random_{1};
  platform::AssetFolder assets_;
  game::GameSettings settings_;
  SilentAudio audio_;
  platform::SceneLoader loader_;
  platform::World world_;
  platform::PointerInput pointer_{world_};
  platform::TweenSystem tweens_{world_};
  platform::Physics2D physics_{world_};
  game::GameManager* gm_ = nullptr;
  uint64_t sweepFrame_ = 0;
};

}  // namespace bench
