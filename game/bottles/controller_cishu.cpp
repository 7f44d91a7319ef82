/*
 * Keeps the daily bottle allowance in step with the scene. OnCreate binds the store to the shared
 * model and refills the counts on a new day, OnStart picks what the main screen shows, and OnFrame
 * passes the name of a pressed control to SaveInOnClick, which spends a bottle or switches the
 * tip. The view calls back into OnPingziCheck when it is enabled, so the picture, text and button
 * follow the stored count. That count is read through Model_Cishu, so the store must be bound
 * first.
 */
#include "game/bottles/controller_cishu.h"

#include <string>

#include "game/bottles/bottle_rules.h"
#include "game/bottles/model_cishu.h"
#include "game/bottles/piaoliuping.h"
#include "game/bottles/view_cishu.h"
#include "game/core/game_manager.h"
#include "game/core/profile_clock.h"
#include "platform/core/log.h"
#include "platform/scene/game_object.h"
#include "platform/scene/world.h"
#include "platform/services/clock.h"
#include "platform/store/key_value_store.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/pointer_input.h"
#include "platform/ui/text.h"

namespace game {

namespace {

constexpr const char* kFullText = "TAP HERE \nGET MONEY";
constexpr const char* kEmptyText = "SEE YOU \nTOMORROW";
constexpr const char* kRemaining = "Remaining:";

}  // namespace

Controller_Cishu::Controller_Cishu() : model_Cishu(&Model_Cishu::instance()) {}

// If OnCreate never ran, boundStore_ is still null and Unbind changes nothing, so a binding made
// by another controller survives.
Controller_Cishu::~Controller_Cishu() {
  model_Cishu->Unbind(boundStore_);
}

void Controller_Cishu::OnCreate() {
  auto* store = world().Service<platform::KeyValueStore>();
  if (store == nullptr) {
    world().log().EngineError("Controller_Cishu: no store; the daily bottle count reads as a full day");
  }
  boundStore_ = store;
  // This has to precede CheckCurrentDay: unbound, the record day reads as 0 and the refill would
  // be written nowhere.
  model_Cishu->Bind(store);
  model_Cishu->kongping = kEmptyBottleSprite;
  model_Cishu->manping = kFullBottleSprite;
  // The record moves only when a bottle is opened, so every start on a new day refills again until
  // the first bottle of that day is opened.
  if (CheckCurrentDay()) {
    model_Cishu->set_EveryDayPingzicishu(bottles::kBottlesPerDay);
    if (GameManager* manager = gm.get()) {
      manager->set_haixingTimes(bottles::kStarfishPerDay);
    } else {
      world().log().Error("Controller_Cishu: no game manager; the starfish allowance is not refilled");
    }
  }
}

void Controller_Cishu::OnStart() {
  if (model_Cishu->EveryDayPingzicishu() <= 0) {
    if (View_Cishu* view = view_Cishu.get()) {
      // When this switches the object on, View_Cishu::OnEnable draws the empty state and hides the
      // tip.
      view->gameObject().SetActive(true);
    }
    return;
  }
  if (!ViewShown()) {
    ShowDisableTip(true);
  }
}

void Controller_Cishu::OnFrame() {
  const auto* input = world().Service<platform::PointerInput>();
  if (input == nullptr || !input->pointer().pressedThisFrame) {
    return;
  }
  // Only watches: the control's own bindings run as they always do.
  if (platform::GameObject* hit = PointerTarget()) {
    // Controls are told apart by object name alone, so renaming one in the scene without its
    // constant in the header stops its presses from being recognised.
    SaveInOnClick(hit->name());
  }
}

platform::GameObject* Controller_Cishu::PointerTarget() const {
  const auto* input = world().Service<platform::PointerInput>();
  if (input == nullptr) {
    return nullptr;
  }
  const platform::PointerState& pointer = input->pointer();
  return input->RaycastTopmost(world().ScreenToCanvas(pointer.x, pointer.y));
}

void Controller_Cishu::SaveInOnClick(const std::string& clickname) {
  world().log().Info(clickname + "   *&^*&%*&^%*&^(*^(&%*(&^*(^");
  if (clickname == kOpenBottle) {
    // Pressing the empty bottle counts too: the count may go below 0, and the day is recorded.
    model_Cishu->set_EveryDayPingzicishu(model_Cishu->EveryDayPingzicishu() - 1);
    model_Cishu->set_RecordDay(Today());
  }
  // The tip and the floating bottle take turns, so collecting brings the tip back only while no
  // bottle is shown.
  if ((clickname == kCollectWithVideo || clickname == kCollect) && !ViewShown()) {
    ShowDisableTip(true);
  }
  if (clickname == kStartDive) {
    ShowDisableTip(false);
  }
}

void Controller_Cishu::ShowDisableTip(bool value) {
  const GameManager* manager = gm.get();
  if (manager == nullptr || !manager->shiB()) {
    return;
  }
  const View_Cishu* view = view_Cishu.get();
  if (view == nullptr) {
    return;
  }
  platform::SetActiveIfAny(view->pingziDisableTip_obj, value);
  if (platform::Text* text = view->remainCishu_text.get()) {
    const int left = model_Cishu->EveryDayPingzicishu();
    // The stored count can be negative after a press on the empty bottle; -1 is shown as 0.
    text->SetText(std::string(kRemaining) + std::to_string(left > 0 ? left : 0));
  }
}

void Controller_Cishu::OnPingziCheck() {
  const View_Cishu* view = view_Cishu.get();
  if (view == nullptr) {
    return;
  }
  // Out of bottles, the bottle still floats, empty and not tappable, and keeps still.
  const bool empty = model_Cishu->EveryDayPingzicishu() <= 0;
  if (platform::Image* image = view->pingzi_img.get()) {
    image->sprite = empty ? model_Cishu->kongping : model_Cishu->manping;
  }
  if (platform::Text* text = view->tips_text.get()) {
    text->SetText(empty ? kEmptyText : kFullText);
  }
  if (platform::Button* button = view->self_Btn.get()) {
    button->interactable = !empty;
  }
  if (Piaoliuping* bottle = view->plp.get()) {
    // This also clears the mark that Dianle left, so a bottle sunk earlier bobs again when it is
    // shown with bottles left.
    bottle->dian = empty;
    platform::SetActiveIfAny(bottle->nei, !empty);
  }
}

bool Controller_Cishu::CheckCurrentDay() const {
  return bottles::IsNewDay(Today(), model_Cishu->RecordDay());
}

int Controller_Cishu::Today() const {
  const auto* clock = world().Service<platform::Clock>();
  if (clock == nullptr) {
    world().log().EngineError("Controller_Cishu: no clock; the day number reads as 0");
    // Day 0 is not later than a record day of 0 or more, so without a clock no refill happens.
    return 0;
  }
  return DaysSince2020(clock->Now());
}

bool Controller_Cishu::ViewShown() const {
  const View_Cishu* view = view_Cishu.get();
  return view != nullptr && view->gameObject().activeInHierarchy();
}

}  // namespace game
