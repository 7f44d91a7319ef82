#include "game/onboarding/top_menu_contoller.h"

#include <string>

#include "game/core/game_manager.h"
#include "game/core/number_format.h"
#include "platform/scene/game_object.h"
#include "platform/ui/text.h"

namespace game {

namespace {

bool Shows(const platform::Ref<platform::Text>& text, const std::string& value) {
  return !text || text->text() == value;
}

void Write(const platform::Ref<platform::Text>& text, const std::string& value) {
  if (text) {
    text->SetText(value);
  }
}

}  // namespace

void TopMenuContoller::OnFrame() {
  // The one game manager of the scene, looked up again only when the one held is gone.
  if (!gm_) {
    GameManager* found = FindGameManager(world());
    if (found == nullptr) {
      return;
    }
    gm_ = platform::RefTo(*found);
  }
  const std::string coins = FormatGeneral(gm_->jinbi());
  const std::string cash = FormatCents(gm_->xianjin());
  const std::string tokens = FormatGeneral(gm_->daibi());
  if (Shows(jinbtxt, coins) && Shows(xjtxt, cash) && Shows(dbtxt, tokens)) {
    return;
  }
  Write(jinbtxt, coins);
  Write(xjtxt, cash);
  Write(dbtxt, tokens);
}

}  // namespace game
