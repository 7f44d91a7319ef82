#pragma once

#include <cstdint>
#include <fstream>
#include <string>

#include "platform/services/clock.h"

namespace platform {
class KeyValueStore;
}

namespace app {

// Writes a window session as a scenario in the driver's language, so that hookcaster-headless
// replays it to the same store and event log: the profile as it was, the starting clock, every
// pointer event and advert outcome at the frame it happened, clock jumps, and the quit.
//
// Calls come in the order the window makes them; frames in between are written as `frames N`
// before the next event.
class SessionRecorder {
 public:
  bool Open(const std::string& path, std::string& error);
  [[nodiscard]] bool open() const { return out_.is_open(); }

  // The first lines: how to replay, the clock, and every profile key that is present.
  void Begin(uint64_t seed, platform::LocalTime clockStart, const platform::KeyValueStore& store);
  void Launch();
  void Frame() { ++pendingFrames_; }
  // A pointer event as the window queues it for the next frame.
  void Pointer(bool down, float x, float y);
  void PointerUp();
  void AdsAvailability(bool rewarded, bool interstitial);
  void AdFinished();
  void AdClosed();
  void ClockAdvance(int64_t seconds);
  // The end: `quit` when the player closed the window on a running game; a game that quit by itself
  // did so within the last frames, and the replay's frames quit it the same way.
  void End(bool playerQuit);

  // Every profile key the game keeps, as the profile's table lists them.
  static const char* const kProfileKeys[];

 private:
  void Command(const std::string& line);

  std::ofstream out_;
  uint64_t pendingFrames_ = 0;
  bool held_ = false;
};

}  // namespace app
