#include "platform/audio/recording_audio_output.h"

#include <utility>

namespace platform {

namespace {
// Nobody reads the record in a long session in the window; it keeps only the recent requests.
constexpr size_t kKeep = 4096;
}  // namespace

void RecordingAudioOutput::Play(std::string_view clipPath, float volume, uint32_t sourceId) {
  if (played_.size() >= kKeep) {
    played_.erase(played_.begin(), played_.begin() + kKeep / 2);
  }
  played_.push_back({std::string(clipPath), volume, sourceId});
  if (forward_ != nullptr) {
    forward_->Play(clipPath, volume, sourceId);
  }
}

void RecordingAudioOutput::StopSource(uint32_t sourceId) {
  if (stops_.size() >= kKeep) {
    stops_.erase(stops_.begin(), stops_.begin() + kKeep / 2);
  }
  stops_.push_back(sourceId);
  if (forward_ != nullptr) {
    forward_->StopSource(sourceId);
  }
}

std::vector<RecordingAudioOutput::Played> RecordingAudioOutput::TakePlayed() {
  std::vector<Played> out;
  out.swap(played_);
  return out;
}

}  // namespace platform
