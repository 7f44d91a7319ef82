#include "game/dive/fish_school.h"

#include <algorithm>

#include "game/dive/fish.h"
#include "platform/scene/game_object.h"
#include "platform/scene/world.h"

namespace game {

FishSchool& FishSchool::Of(platform::GameObject& fishObject) {
  platform::GameObject* host = fishObject.parent() != nullptr ? fishObject.parent() : &fishObject;
  if (auto* school = host->GetComponent<FishSchool>()) {
    return *school;
  }
  return *fishObject.world().AddComponent<FishSchool>(*host);
}

void FishSchool::Join(Fish& fish) {
  members_.push_back(&fish);
}

void FishSchool::Leave(Fish& fish) {
  auto it = std::find(members_.begin(), members_.end(), &fish);
  if (it != members_.end()) {
    members_.erase(it);
  }
}

void FishSchool::OnFrame() {
  Fish::SwimAll(members_);
}

void FishSchool::OnDisable() {
  // Members under this object are going too and leave on their own; only one moved away and still
  // live changes school.
  std::vector<Fish*> moved;
  for (Fish* f : members_) {
    if (f->gameObject().parent() != &gameObject() && &f->gameObject() != &gameObject() && f->IsLive()) {
      moved.push_back(f);
    }
  }
  for (Fish* f : moved) {
    Leave(*f);
    f->ChangeSchool(Of(f->gameObject()));
  }
}

}  // namespace game
