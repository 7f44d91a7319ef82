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
  if (fish.keepsUp()) {
    keepingUp_.push_back(&fish);
  }
}

namespace {
// A fish is in each list at most once (it joins only after leaving), so the search stops where it
// is found; a torn-down sea of 255 fish leaves one by one.
void RemoveOnce(std::vector<Fish*>& fish, const Fish* leaving) {
  if (const auto at = std::find(fish.begin(), fish.end(), leaving); at != fish.end()) {
    fish.erase(at);
  }
}
}  // namespace

void FishSchool::Leave(Fish& fish) {
  RemoveOnce(members_, &fish);
  RemoveOnce(keepingUp_, &fish);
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
