// Filling the sea at the start of a dive: five fish and two bubbles per 10 m of line, deeper rows
// holding the higher kinds.

#include <array>
#include <charconv>
#include <string_view>

#include "game/core/game_manager.h"
#include "game/dive/dive_rules.h"
#include "platform/core/log.h"
#include "platform/scene/game_object.h"
#include "platform/scene/world.h"
#include "platform/services/random.h"

namespace game {

namespace {

constexpr platform::Vec3 kFishScale{1.3F, 1.3F, 1.3F};
constexpr float kBubbleDepthZ = -200;  // bubbles sit behind the fish
constexpr int kSwimMargin = 440;       // fish and bubbles start within ±440 of the centre
// Fish and bubbles go under their layer with the template's own place, not the world place they
// were built at: their scale and position are set right after, their angles carry over either way,
// and none of their creation hooks reads where they are. Keeping the world place would work out an
// inverse for every object of a deep sea only to overwrite it.
constexpr bool kKeepWorldPlace = false;

// "FishPrefab/fish12" and the name its fish takes, "fish12", written once into one buffer: a deep
// dive builds hundreds of fish, and neither string needs the heap.
class FishTemplate {
 public:
  explicit FishTemplate(int kind) {
    constexpr std::string_view kPath = "FishPrefab/fish";
    kPath.copy(text_.data(), kPath.size());
    size_ = static_cast<size_t>(std::to_chars(text_.data() + kPath.size(), text_.data() + text_.size(), kind).ptr -
                                text_.data());
  }
  [[nodiscard]] std::string_view path() const { return {text_.data(), size_}; }
  [[nodiscard]] std::string_view name() const { return path().substr(kFolderSize); }

 private:
  static constexpr size_t kFolderSize = std::string_view("FishPrefab/").size();
  std::array<char, 32> text_{};  // the folder, "fish" and any int
  size_t size_ = 0;
};

}  // namespace

void GameManager::PopulateSea(int lineDistance) {
  const int rows = dive::RowCount(lineDistance);
  if (rows == 0) {
    return;
  }
  auto* random = world().Service<platform::Random>();
  platform::GameObject* fishLayer = fishParent.get();
  platform::GameObject* bubbleLayer = seaParent.get();
  if (random == nullptr || fishLayer == nullptr || bubbleLayer == nullptr) {
    world().log().Error("GameManager: the sea needs random numbers, fishParent and seaParent");
    return;
  }

  // The draws come in a fixed order (kind, then the fish's own swimming direction as it is created,
  // then y, then x), so one seed always gives the same sea.
  for (int row = 0; row < rows; ++row) {
    int bandTop = dive::RowTop(row) - dive::kBandHeight;
    for (int i = 0; i < dive::kFishPerRow; ++i) {
      const dive::KindRange kinds = dive::RowKinds(row);
      const int kind = row == 0 ? 1 : random->Range(kinds.lo, kinds.hi);
      const FishTemplate fishTemplate(kind);
      // A missing template is logged by the world and leaves a gap in the row; the dive goes on.
      platform::GameObject* fish =
          world().Instantiate(fishTemplate.path(), fishLayer, kKeepWorldPlace, fishTemplate.name());
      const int y = random->Range(bandTop, bandTop + dive::kBandHeight);
      const int x = random->Range(-kSwimMargin, kSwimMargin);
      if (fish != nullptr) {
        fish->SetLocalScale(kFishScale);
        fish->SetLocalPosition({static_cast<float>(x), static_cast<float>(y), 0});
      }
      bandTop -= dive::kBandHeight;
    }
    for (int i = 0; i < dive::kBubblesPerRow; ++i) {
      platform::GameObject* bubble = world().Instantiate("bubble_sea", bubbleLayer, kKeepWorldPlace);
      const int top = dive::RowTop(row);
      const int y = random->Range(top, -1000 - dive::kRowHeight * row);
      const int x = random->Range(-kSwimMargin, kSwimMargin);
      if (bubble != nullptr) {
        bubble->SetLocalScale({1, 1, 1});
        bubble->SetLocalPosition({static_cast<float>(x), static_cast<float>(y), kBubbleDepthZ});
      }
    }
  }
}

}  // namespace game
