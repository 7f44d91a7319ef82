#pragma once

#include <memory>
#include <string>

namespace platform {
class KeyValueStore;
}

namespace game {

// The daily bottle counter: how many bottles the player may still open today, the day the last one
// was opened, and the two pictures of the floating bottle. A plain object, one for the whole
// program, reached through `instance()`.
//
// The counters are saved at once and never cached, like every profile value. They live in the store
// of the running scene, which the bottle controller binds when it is created; unbound, they read as
// their defaults and writes go nowhere.
class Model_Cishu {
 public:
  static constexpr const char* kCountKey = "EveryDayPingzicishu";
  static constexpr const char* kRecordDayKey = "RecordDay";

  // The one model, made on the first call.
  static Model_Cishu& instance();

  // Bottles left for today; 35 when never saved.
  [[nodiscard]] int EveryDayPingzicishu() const;
  void set_EveryDayPingzicishu(int v);
  // Day number (days since 1 January 2020, local time) of the last bottle opened; 0 when never saved.
  [[nodiscard]] int RecordDay() const;
  void set_RecordDay(int v);

  // Points the counters at `store`. Unbind lets go only of the store it is given, so a scene torn
  // down after a newer one has bound its own leaves the newer binding alone.
  void Bind(platform::KeyValueStore* store) { store_ = store; }
  void Unbind(const platform::KeyValueStore* store);

  // Sprite paths of the empty and the full bottle, loaded by the controller; held in memory only.
  std::string kongping;
  std::string manping;

 private:
  Model_Cishu() = default;

  static std::unique_ptr<Model_Cishu> m_modelCishu;
  platform::KeyValueStore* store_ = nullptr;
};

}  // namespace game
