#include "game/money/test_check.h"

#include <memory>

#include "game/core/settings.h"
#include "game/money/deep_link.h"
#include "platform/core/log.h"
#include "platform/scene/world.h"
#include "platform/store/key_value_store.h"
#include "platform/web/web_client.h"

namespace game {

void TestCheck::OnStart() {
  world().StartRoutine(*this, Check());
}

platform::Routine TestCheck::Check() {
  const GameSettings* settings = world().Service<GameSettings>();
  auto* web = world().Service<platform::WebClient>();
  if (settings == nullptr || web == nullptr) {
    world().log().Error("TestCheck: no settings or no web client; no variant check");
    co_return;
  }
  // The request carries nothing and its body is not read: only the status code decides.
  std::shared_ptr<platform::WebRequest> request = web->Get(settings->variantCheckUrl);
  co_await platform::WaitForAnswer(*request);
  if (!request->answered() || request->status() != 200) {
    co_return;
  }
  world().log().Error("xjbao");
  // Straight into the store, past the gated property of DeepLink.
  world().Require<platform::KeyValueStore>().SetText(DeepLink::kMarkerKey, kMarker);
}

}  // namespace game
