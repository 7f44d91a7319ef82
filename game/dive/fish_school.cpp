#include "game/dive/fish_school.h"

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
  if (fish.keepsUp()) {
    keepingUp_.push_back(&fish);
  }
}

void FishSchool::Leave(Fish& fish) {
  std::erase(members_, &fish);
  std::erase(keepingUp_, &fish);
}

void FishSchool::KeepUp(Fish& fish) {
  // Once per fish: a fish asks only when it starts keeping up, and joins keeping up afterwards.
  keepingUp_.push_back(&fish);
}

void FishSchool::OnFrame() {
  ++frames_;
  for (Fish* f : keepingUp_) {
    f->CatchUp();
  }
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
