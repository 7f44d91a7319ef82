#pragma once

#include <string>

#include "platform/scene/component.h"
#include "platform/scene/handle.h"
#include "platform/scene/routine.h"

namespace platform {
class KeyValueStore;
}

namespace game {

// The deep-link receiver and the variant gate. At start it asks the host to report the link that
// opened the game (ReceiveURI), and its routine CheckAB polls the stored variant marker every 0.5 s,
// 15 times: the first poll that finds it switches the game into money mode, the 15th without it
// into the plain variant. Once granted, money mode stays: nothing clears the marker or "shiB".
class DeepLink final : public platform::Component {
 public:
  static constexpr const char* kMarkerKey = "abcanshu";
  static constexpr const char* kFirstEntryKey = "fishfirst";
  static constexpr int kPolls = 15;
  static constexpr float kPollSeconds = 0.5F;
  // The countdown that keeps every bottle away in the plain variant.
  static constexpr int kNoBottle = 99999999;

  void OnCreate() override;
  void OnStart() override;

  platform::Routine CheckAB();
  // The host reports the link that opened the game. The link is reported, never parsed: it does not
  // change the variant.
  void ReceiveURI(std::string uri);

  // The variant marker; writes go through only while "gaican" holds (nothing in the game clears it).
  [[nodiscard]] std::string abcanshu() const;
  void set_abcanshu(std::string value);

  platform::Ref<platform::GameObject> xianjin;  // the cash counter
  platform::Ref<platform::GameObject> daibi;    // the token counter
  platform::Ref<platform::GameObject> loading;  // shown while the variant is being decided

 private:
  // 1 while the first-entry steps of money mode are still to run.
  [[nodiscard]] int first() const;
  void set_first(int v);
  [[nodiscard]] bool gaican() const;
  void EnterMoneyMode();
  void EnterPlainVariant();
  [[nodiscard]] platform::KeyValueStore& store() const;
};

}  // namespace game
