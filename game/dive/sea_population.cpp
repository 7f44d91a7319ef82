// Filling the sea at the start of a dive: five fish and two bubbles per 10 m of line, deeper rows
// holding the higher kinds.

#include <string>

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
      const std::string name = "fish" + std::to_string(kind);
      // A missing template is logged by the world and leaves a gap in the row; the dive goes on.
      platform::GameObject* fish = world().Instantiate("FishPrefab/" + name, fishLayer, true, name);
      const int y = random->Range(bandTop, bandTop + dive::kBandHeight);
      const int x = random->Range(-kSwimMargin, kSwimMargin);
      if (fish != nullptr) {
        fish->SetLocalScale(kFishScale);
        fish->SetLocalPosition({static_cast<float>(x), static_cast<float>(y), 0});
      }
      bandTop -= dive::kBandHeight;
    }
    for (int i = 0; i < dive::kBubblesPerRow; ++i) {
      platform::GameObject* bubble = world().Instantiate("bubble_sea", bubbleLayer, true);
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
