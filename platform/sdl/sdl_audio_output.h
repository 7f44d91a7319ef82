#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/audio/audio_output.h"

struct Mix_Chunk;
typedef struct _Mix_Music Mix_Music;  // NOLINT: SDL_mixer's own spelling of the type

namespace platform {

class Log;

// The game's sounds through SDL_mixer: each clip is read once from the asset folder
// (<assets>/<clip>.wav, "sounds/clip04" being sounds/clip04.wav) and kept; every play takes a free
// channel at its own volume, so many sounds overlap; a source's sounds can be stopped together. A
// music clip loops on a channel of its own, apart from the game's sounds.
// Without a sound device the game runs silent, saying so once.
class SdlAudioOutput final : public AudioOutput {
 public:
  SdlAudioOutput(std::filesystem::path assetRoot, Log& log);
  ~SdlAudioOutput() override;
  SdlAudioOutput(const SdlAudioOutput&) = delete;
  SdlAudioOutput& operator=(const SdlAudioOutput&) = delete;

  void Play(std::string_view clipPath, float volume, uint32_t sourceId) override;
  void StopSource(uint32_t sourceId) override;

  // Loops a clip (found as Play finds it) on the music channel until StopMusic; a second call
  // replaces the first.
  void PlayMusic(std::string_view clipPath, float volume);
  void StopMusic();
  [[nodiscard]] bool musicPlaying() const;

  [[nodiscard]] bool open() const { return open_; }
  [[nodiscard]] int channels() const { return static_cast<int>(channelSource_.size()); }
  [[nodiscard]] uint64_t played() const { return played_; }

  static constexpr int kChannels = 32;

 private:
  Mix_Chunk* Chunk(std::string_view clipPath);
  // The clip's file; empty (reported) when the path could leave the asset folder.
  [[nodiscard]] std::filesystem::path ClipFile(const std::string& key) const;

  std::filesystem::path root_;
  Log& log_;
  bool open_ = false;
  bool audioStarted_ = false;
  std::unordered_map<std::string, Mix_Chunk*> chunks_;  // null: the clip is missing, already reported
  std::vector<uint32_t> channelSource_;                 // who started the sound on each channel; 0 none
  uint64_t played_ = 0;
  Mix_Music* music_ = nullptr;
};

}  // namespace platform
