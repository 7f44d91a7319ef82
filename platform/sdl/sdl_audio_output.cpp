#include "platform/sdl/sdl_audio_output.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

#include "platform/core/log.h"

namespace platform {

SdlAudioOutput::SdlAudioOutput(std::filesystem::path assetRoot, Log& log) : root_(std::move(assetRoot)), log_(log) {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    log_.EngineInfo(std::string("no sound device, playing silent: ") + SDL_GetError());
    return;
  }
  audioStarted_ = true;
  if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
    log_.EngineInfo(std::string("no sound device, playing silent: ") + Mix_GetError());
    return;
  }
  open_ = true;
  const int got = Mix_AllocateChannels(kChannels);
  channelSource_.assign(static_cast<size_t>(std::max(got, 0)), 0);
}

SdlAudioOutput::~SdlAudioOutput() {
  if (open_) {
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

Mix_Chunk* SdlAudioOutput::Chunk(std::string_view clipPath) {
  const std::string key(clipPath);
  auto it = chunks_.find(key);
  if (it != chunks_.end()) {
    return it->second;
  }
  Mix_Chunk* chunk = nullptr;
  if (key.empty() || key.find("..") != std::string::npos || key.front() == '/') {
    log_.EngineError("sound '" + key + "' is not a clip path");
  } else {
    // A clip names its file under the asset folder; a bare name is looked for among the sounds.
    std::filesystem::path file = root_ / (key + ".wav");
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) {
      file = root_ / "sounds" / (key + ".wav");
    }
    chunk = Mix_LoadWAV(file.string().c_str());
    if (chunk == nullptr) {
      log_.EngineInfo("sound '" + key + "' not found (" + file.string() + ")");
    }
  }
  chunks_.emplace(key, chunk);
  return chunk;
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
