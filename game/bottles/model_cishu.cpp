/*
 * Reads and writes the bottle counters straight through the bound store, falling back to defaults
 * when none is bound.
 */
#include "game/bottles/model_cishu.h"

#include "game/bottles/bottle_rules.h"
#include "platform/store/key_value_store.h"

namespace game {

std::unique_ptr<Model_Cishu> Model_Cishu::m_modelCishu;

Model_Cishu& Model_Cishu::instance() {
  if (!m_modelCishu) {
    // The constructor is private, so std::make_unique could not call it.
    m_modelCishu.reset(new Model_Cishu());
  }
  return *m_modelCishu;
}

int Model_Cishu::EveryDayPingzicishu() const {
  return store_ != nullptr ? store_->GetInt(kCountKey, bottles::kBottlesPerDay) : bottles::kBottlesPerDay;
}
void Model_Cishu::set_EveryDayPingzicishu(int v) {
  if (store_ != nullptr) {
    store_->SetInt(kCountKey, v);
  }
}

int Model_Cishu::RecordDay() const {
  // The default of 0 makes the first run count as a new day whenever today's number is above 0.
  return store_ != nullptr ? store_->GetInt(kRecordDayKey, 0) : 0;
}
void Model_Cishu::set_RecordDay(int v) {
  if (store_ != nullptr) {
    store_->SetInt(kRecordDayKey, v);
  }
}

void Model_Cishu::Unbind(const platform::KeyValueStore* store) {
  if (store_ == store) {
    store_ = nullptr;
  }
}

}  // namespace game
