#pragma once

#include <atomic>
#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/sim/policy.h"
#include "app/sim/records.h"
#include "app/sim/rules.h"
#include "app/sim/screen.h"
#include "app/sim/sea_memory.h"
#include "app/sim/sighting.h"
#include "app/sim/sim_random.h"
#include "platform/scene/handle.h"

namespace app {
class GameSession;
}
namespace game {
class Fish;
}
namespace platform {
class RectTransform;
}

namespace sim {

// What one run needs to set up a player.
struct PlayerSetup {
  int64_t index = 0;
  uint64_t runSeed = 7;
  int days = 30;
  std::string assetsDir;
  std::string settingsPath;
  // Where the profile starts, when not at the beginning (a benchmark of the late game); 0 keeps
  // what a new profile holds.
  int startLineMetres = 0;
  int startHooks = 0;
  // Every glance over the sea is also made the long way, looking at every fish, and any difference
  // in what the two chose is counted (a test of the player's memory of the sea and of the fish a
  // glance passes over).
  bool checkGlances = false;
};

// Counts a worker shares with the progress bar while a player plays.
struct PlayCounters {
  std::atomic<uint64_t> dives{0};
  std::atomic<uint64_t> players{0};
};

// One simulated player on a fresh in-memory profile: days of sessions on the real game, played
// only through the pointer, the controls on screen, the ads' outcomes and the clock.
class SimPlayer {
 public:
  SimPlayer(const Policy& policy, PlayerSetup setup);
  ~SimPlayer();
  SimPlayer(const SimPlayer&) = delete;
  SimPlayer& operator=(const SimPlayer&) = delete;

  // Plays every day. False when the game could not start (`error`), or when `stop` was raised
  // midway (then the rows are incomplete and the caller drops them).
  bool Run(std::vector<DayRow>& days, PlayerRow& marks, const std::atomic<bool>& stop, PlayCounters* counters,
           std::string& error);
  // Glances that chose otherwise than a look at every fish (counted with `checkGlances`).
  [[nodiscard]] int64_t glancesDiffering() const { return glancesDiffering_; }

 private:
  // A finger action spread over frames: down at a point, moves, up.
  struct Touch {
    enum Kind { Down, Move, Up } kind;
    float x = 0;
    float y = 0;
  };
  enum class Step { Continue, Leave };
  // The dive's fish, looked up once when the ascent starts; the handle tells when one is gone.
  struct Tracked {
    platform::ObjectHandle handle;
    const game::Fish* fish = nullptr;  // null for the sunk drift bottle
    const platform::RectTransform* rect = nullptr;
  };
  // The sea layer's height at this glance; `rigid` false when its fish cannot be remembered.
  struct SeaState {
    const platform::GameObject* layer = nullptr;
    bool rigid = false;
    float y = 0;
    float scaleY = 0;
  };

  bool PlaySession(double seconds, const std::atomic<bool>& stop, std::string& error);
  Step Decide(bool timeUp);
  // A panel offering a video and a plain way (the settlement, a scratch prize): the player decides
  // once per showing and waits a little for the video button when it means to watch.
  Step ChooseVideoOrPlain(const char* offer, const platform::GameObject* video, const platform::GameObject* plain,
                          std::optional<bool>& choice);
  Step ClaimCash(const platform::GameObject& claim);
  // Whether the player takes the cash on offer: always while claims are free, else by its video
  // chance.
  bool WantsCash();
  // The scratch board, when it is open: its panels, a card to scratch, or back. None when it is shut.
  std::optional<Step> PlayBoard(bool timeUp);
  [[nodiscard]] bool StartLocked() const;
  bool Buy();
  void WatchAd();
  // The first frame with the hook down and shown, and every one after it.
  void StartSteering(const platform::GameObject& hook);
  void Steer(const platform::GameObject& hook);
  bool Look(const Tracked& t, SeenFish& seen) const;
  // A look at one fish in a glance over the sea, `last` where it was last seen: a fish remembered far
  // out of reach is not looked at again until the sea can have brought it near.
  bool Glance(const Tracked& t, Sighting& last, SeenFish& seen, const SeaState& sea, float hookY) const;
  // A fish a glance saw, by its place in fish_.
  struct Glimpse {
    uint32_t index;
    SeenFish fish;
  };
  // A look over the whole sea: the fish to steer for, if any.
  std::optional<Glimpse> GlanceOverSea(float hookY);
  // The looks of a glance at the fish ToLookAt gave, the one to steer for into `best`: not every
  // one is needed.
  void LookOverSea(const SeaMemory::ToLook& toLook, const SeaState& sea, float hookY, std::optional<Glimpse>& best);
  // One of them, taking the place of `best` when it is seen in reach and preferred: the choice
  // ChooseTarget makes over the fish in tracked order, whatever the order they are looked at in.
  void GlanceAt(uint32_t i, const SeaState& sea, float hookY, std::optional<Glimpse>& best);
  // With `checkGlances`: the choice `best` of the glance just made, made again the long way (every
  // fish looked at, nothing remembered or passed over); counts it when the two chose differently.
  void CheckGlance(const std::optional<Glimpse>& best, float hookY);
  // Whether the fish is one to steer for at all (there, free, a fish), and where its middle is.
  [[nodiscard]] static bool Catchable(const Tracked& t, const platform::GameObject* o);
  [[nodiscard]] static SeenFish Measure(const Tracked& t, const platform::GameObject& o);
  bool LookAtBottle(const Tracked& t, SeenFish& seen) const;
  void Press(const platform::GameObject& control);
  void Scratch(const platform::GameObject& cover);
  void NoteMarks();
  [[nodiscard]] int StoredInt(const char* key, int fallback) const;
  [[nodiscard]] double StoredFloat(const char* key, double fallback) const;
  void RunFrame();
  // Adds the dives begun since the last count to the progress counters: at each ascent and at the
  // end of a session, not every frame, since the bar only shows how far a run has come.
  void CountDives();

  Policy policy_;
  PlayerSetup setup_;
  SimRandom dice_;
  std::unique_ptr<app::GameSession> session_;
  std::unique_ptr<Screen> screen_;
  PlayCounters* counters_ = nullptr;

  DayRow today_;
  PlayerRow marks_;
  int day_ = 0;
  int thinkFrames_ = 30;
  int waitFrames_ = 0;
  int idleFrames_ = 0;
  std::deque<Touch> touches_;

  // Steering through one ascent.
  bool steering_ = false;
  std::vector<Tracked> fish_;
  SeaMemory memory_;  // of fish_, by index
  // A fish remembered from an earlier glance, with what it is worth.
  struct Remembered {
    int price;
    uint32_t index;
  };
  std::vector<Remembered> seenBefore_;  // the ones a glance may look at that are remembered, dearest first
  size_t target_ = 0;                   // in fish_; fish_.size() when none
  int framesSinceGlance_ = 0;
  float fingerX_ = 0;
  float aimError_ = 0;
  int framesOnTarget_ = 0;
  float lastTargetY_ = 0;
  float riseSpeed_ = 12;

  platform::ObjectHandle hook_;
  platform::ObjectHandle seaLayer_;  // the layer the dive's fish swim in
  int lastStage_ = 0;                // "stage" when dives were last counted
  int toggles_ = 0;
  int scratchTries_ = 0;
  // Whether the player means to watch the video for the panel on screen, once it has decided.
  std::optional<bool> settlementChoice_;
  std::optional<bool> prizeChoice_;
  std::optional<bool> cashChoice_;  // decided at the bottle panel or the cash panel, whichever comes first
  bool cashCounted_ = false;
  int videoWait_ = 0;
  // The floating bottle the player has tapped, until it has sunk.
  platform::ObjectHandle tappedBottle_;
  // The card on the board has been scratched over, with this many tickets held before.
  bool scratched_ = false;
  int ticketsAtScratch_ = 0;
  int64_t glancesDiffering_ = 0;
};

}  // namespace sim
