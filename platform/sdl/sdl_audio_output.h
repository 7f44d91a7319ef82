#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/audio/audio_output.h"

struct Mix_Chunk;

namespace platform {

class Log;

// The game's sounds through SDL_mixer: each clip is read once from the asset folder
// (<assets>/<clip>.wav, "sounds/clip04" being sounds/clip04.wav) and kept; every play takes a free
// channel at its own volume, so many sounds overlap; a source's sounds can be stopped together.
// Without a sound device the game runs silent, saying so once.
class SdlAudioOutput final : public AudioOutput {
 public:
  SdlAudioOutput(std::filesystem::path assetRoot, Log& log);
  ~SdlAudioOutput() override;
  SdlAudioOutput(const SdlAudioOutput&) = delete;
  SdlAudioOutput& operator=(const SdlAudioOutput&) = delete;

  void Play(std::string_view clipPath, float volume, uint32_t sourceId) override;
  void StopSource(uint32_t sourceId) override;

  [[nodiscard]] bool open() const { return open_; }
  [[nodiscard]] int channels() const { return static_cast<int>(channelSource_.size()); }
  [[nodiscard]] uint64_t played() const { return played_; }

  static constexpr int kChannels = 32;

 private:
  Mix_Chunk* Chunk(std::string_view clipPath);

  std::filesystem::path root_;
  Log& log_;
  bool open_ = false;
  bool audioStarted_ = false;
  std::unordered_map<std::string, Mix_Chunk*> chunks_;  // null: the clip is missing, already reported
  std::vector<uint32_t> channelSource_;                 // who started the sound on each channel; 0 none
  uint64_t played_ = 0;
};

}  // namespace platform
