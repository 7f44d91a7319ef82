#include "platform/sdl/sdl_audio_output.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/core/log.h"

namespace platform {

namespace {

// Standard error goes to /dev/null while this lives. Without a sound device the system's audio
// library, which SDL loads for its driver, prints its own errors straight to standard error (nine
// lines on a machine without a card); neither SDL's hints nor its log priorities reach it. The one
// line worth reading is the engine's, written once this is gone.
class QuietStandardError {
 public:
  QuietStandardError() {
    std::fflush(stderr);
    const int devNull = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
    if (devNull < 0) {
      return;
    }
    saved_ = ::fcntl(STDERR_FILENO, F_DUPFD_CLOEXEC, 0);
    if (saved_ >= 0 && ::dup2(devNull, STDERR_FILENO) < 0) {
      ::close(saved_);
      saved_ = -1;
    }
    ::close(devNull);
  }
  ~QuietStandardError() {
    if (saved_ >= 0) {
      std::fflush(stderr);
      ::dup2(saved_, STDERR_FILENO);
      ::close(saved_);
    }
  }
  QuietStandardError(const QuietStandardError&) = delete;
  QuietStandardError& operator=(const QuietStandardError&) = delete;

 private:
  int saved_ = -1;
};

}  // namespace

SdlAudioOutput::SdlAudioOutput(std::filesystem::path assetRoot, Log& log) : root_(std::move(assetRoot)), log_(log) {
  std::string failure;
  {
    const QuietStandardError quiet;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
      failure = SDL_GetError();
    } else {
      audioStarted_ = true;
      if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        failure = Mix_GetError();
      } else {
        open_ = true;
      }
    }
  }
  if (!open_) {
    log_.EngineInfo("no sound device, playing silent: " + failure);
    return;
  }
  const int got = Mix_AllocateChannels(kChannels);
  channelSource_.assign(static_cast<size_t>(std::max(got, 0)), 0);
}

SdlAudioOutput::~SdlAudioOutput() {
  if (open_) {
    StopMusic();
    Mix_HaltChannel(-1);
    for (auto& [path, chunk] : chunks_) {
      if (chunk != nullptr) {
        Mix_FreeChunk(chunk);
      }
    }
    Mix_CloseAudio();
  }
  if (audioStarted_) {
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }
}

std::filesystem::path SdlAudioOutput::ClipFile(const std::string& key) const {
  if (key.empty() || key.find("..") != std::string::npos || key.front() == '/') {
    log_.EngineError("sound '" + key + "' is not a clip path");
    return {};
  }
  // A clip names its file under the asset folder; a bare name is looked for among the sounds.
  std::filesystem::path file = root_ / (key + ".wav");
  std::error_code ec;
  if (!std::filesystem::is_regular_file(file, ec)) {
    file = root_ / "sounds" / (key + ".wav");
  }
  return file;
}

Mix_Chunk* SdlAudioOutput::Chunk(std::string_view clipPath) {
  const std::string key(clipPath);
  auto it = chunks_.find(key);
  if (it != chunks_.end()) {
    return it->second;
  }
  Mix_Chunk* chunk = nullptr;
  if (const std::filesystem::path file = ClipFile(key); !file.empty()) {
    chunk = Mix_LoadWAV(file.string().c_str());
    if (chunk == nullptr) {
      log_.EngineInfo("sound '" + key + "' not found (" + file.string() + ")");
    }
  }
  chunks_.emplace(key, chunk);
  return chunk;
}

void SdlAudioOutput::PlayMusic(std::string_view clipPath, float volume) {
  if (!open_) {
    return;
  }
  StopMusic();
  const std::string key(clipPath);
  const std::filesystem::path file = ClipFile(key);
  if (file.empty()) {
    return;
  }
  // Streamed from the file rather than decoded whole: a long loop costs a buffer, not megabytes.
  music_ = Mix_LoadMUS(file.string().c_str());
  if (music_ == nullptr) {
    log_.EngineInfo("music '" + key + "' not found (" + file.string() + ")");
    return;
  }
  Mix_VolumeMusic(static_cast<int>(std::lround(std::clamp(volume, 0.0F, 1.0F) * MIX_MAX_VOLUME)));
  if (Mix_PlayMusic(music_, -1) != 0) {
    log_.EngineInfo(std::string("music did not start: ") + Mix_GetError());
  }
}

void SdlAudioOutput::StopMusic() {
  if (music_ != nullptr) {
    Mix_HaltMusic();
    Mix_FreeMusic(music_);
    music_ = nullptr;
  }
}

bool SdlAudioOutput::musicPlaying() const {
  return open_ && music_ != nullptr && Mix_PlayingMusic() != 0;
}

void SdlAudioOutput::Play(std::string_view clipPath, float volume, uint32_t sourceId) {
  if (!open_) {
    return;
  }
  Mix_Chunk* chunk = Chunk(clipPath);
  if (chunk == nullptr) {
    return;
  }
  // The channel is chosen first so that the sound starts at its own volume, not the channel's last.
  int channel = -1;
  for (size_t ch = 0; ch < channelSource_.size(); ++ch) {
    if (Mix_Playing(static_cast<int>(ch)) == 0) {
      channel = static_cast<int>(ch);
      break;
    }
  }
  if (channel < 0) {
    // Every channel is busy: the oldest sound gives way to the new one.
    channel = Mix_GroupOldest(-1);
    if (channel < 0) {
      return;
    }
    Mix_HaltChannel(channel);
  }
  Mix_Volume(channel, static_cast<int>(std::lround(std::clamp(volume, 0.0F, 1.0F) * MIX_MAX_VOLUME)));
  if (Mix_PlayChannel(channel, chunk, 0) < 0) {
    return;
  }
  channelSource_[static_cast<size_t>(channel)] = sourceId;
  ++played_;
}

void SdlAudioOutput::StopSource(uint32_t sourceId) {
  if (!open_) {
    return;
  }
  for (size_t ch = 0; ch < channelSource_.size(); ++ch) {
    if (channelSource_[ch] == sourceId && Mix_Playing(static_cast<int>(ch)) != 0) {
      Mix_HaltChannel(static_cast<int>(ch));
      channelSource_[ch] = 0;
    }
  }
}

}  // namespace platform
