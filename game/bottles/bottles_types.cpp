// Registration of the drift bottle's component types.

#include "game/bottles/bottles_types.h"

#include "game/bottles/piaoliuping.h"
#include "platform/scene/type_builder.h"

namespace game {

void RegisterBottlesTypes(platform::TypeRegistry& registry) {
  using P = Piaoliuping;
  platform::Register<P>(registry, "Piaoliuping")
      .Field("startpos", &P::startpos)
      .Field("startrot", &P::startrot)
      .Field("speed", &P::speed)
      .Field("dian", &P::dian)
      .Field("nei", &P::nei)
      .Op("Dianle", &P::Dianle);
}

}  // namespace game
