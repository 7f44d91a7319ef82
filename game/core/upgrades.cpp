// The two upgrades bought with coins, a longer line and one more hook, and the cost tables they are
// priced from.
#include <functional>
#include <memory>

#include "game/core/cost_table.h"
#include "game/core/game_manager.h"
#include "platform/core/log.h"
#include "platform/scene/world.h"
#include "platform/services/asset_folder.h"
#include "platform/store/key_value_store.h"
#include "platform/ui/text.h"

namespace game {

namespace {

constexpr int kLongestLineBeforeBuy = 500;  // the last line bought reaches 510 m
constexpr int kMostHooksBeforeBuy = 50;     // the last hook bought makes 51

const int* Lookup(const std::map<int, int>& table, int level) {
  auto it = table.find(level);
  return it == table.end() ? nullptr : &it->second;
}

// Reads one cost file into `table`. A file that is missing or cannot be read leaves the table empty,
// which prices every upgrade as not affordable. Once read, the button's price is written at once:
// the counters are first written 0.2 s after start-up, and a slow read must not leave the price
// blank until the next purchase.
platform::Routine ReadCostFile(platform::World& world, std::string path, std::map<int, int>& table,
                               platform::Ref<platform::Text> label, std::function<int()> nextLevel) {
  std::shared_ptr<platform::AssetLoad> load = world.Require<platform::AssetFolder>().LoadAsync(path);
  // The routine's own `load` keeps the read alive; the check only borrows it. GCC 12 miscounts the
  // lifetime of lambda captures that own something across a co_await (a shared_ptr capture is
  // released once too often or not at all), so the capture here owns nothing.
  platform::AssetLoad* pending = load.get();
  co_await platform::WaitUntilEndOfFrame([pending] { return pending->done(); });
  if (!load->ok()) {
    world.log().EngineError("cost file not loaded: " + path + " (" + load->error() + ")");
    co_return;
  }
  ParseCostTable(load->text(), table);
  if (label) {
    label->SetText(CostLabel(table, nextLevel()));
  }
}

}  // namespace

void GameManager::SetCost() {
  lineDic.clear();
  hookDic.clear();
  world().StartRoutine(*this, ReadLine("/linecost.txt"));
  world().StartRoutine(*this, ReadHook("/hookcost.txt"));
}

platform::Routine GameManager::ReadLine(std::string path) {
  return ReadCostFile(world(), std::move(path), lineDic, linecost, [this] { return LineDistance() + 10; });
}

platform::Routine GameManager::ReadHook(std::string path) {
  return ReadCostFile(world(), std::move(path), hookDic, hookcost, [this] { return HookNumber() + 1; });
}

// The key is the level the purchase reaches, not the current one.
const int* GameManager::NextLineCost() const {
  return Lookup(lineDic, LineDistance() + 10);
}
const int* GameManager::NextHookCost() const {
  return Lookup(hookDic, HookNumber() + 1);
}

void GameManager::UpLine() {
  const int* cost = NextLineCost();
  // No entry (still loading, or past the last level) prices the upgrade out of reach. A refusal
  // leaves the counters as they are.
  if (cost == nullptr || jinbi() < static_cast<float>(*cost)) {
    world().log().Error("没有足够金币");
    return;
  }
  if (LineDistance() <= kLongestLineBeforeBuy) {
    // Coins and level commit together: a crash never keeps one without the other.
    platform::StoreWriteScope scope(store());
    set_jinbi(jinbi() - static_cast<float>(*cost));
    set_LineDistance(LineDistance() + 10);
  }
  SetText();
}

void GameManager::UpHook() {
  const int* cost = NextHookCost();
  if (cost == nullptr || jinbi() < static_cast<float>(*cost)) {
    world().log().Error("没有足够金币");
    return;
  }
  if (HookNumber() <= kMostHooksBeforeBuy) {
    platform::StoreWriteScope scope(store());
    set_jinbi(jinbi() - static_cast<float>(*cost));
    set_HookNumber(HookNumber() + 1);
  }
  SetText();
}

}  // namespace game
