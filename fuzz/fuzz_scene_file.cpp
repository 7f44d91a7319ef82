// Scene and template files as the loader reads them: the bytes are one file of the asset folder,
// parsed as a scene and then built as a template on every component type the game registers, so the
// field checks of the second pass run too. Hooks never run: nothing here needs the game's services.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "game/core/game_types.h"
#include "platform/audio/audio_types.h"
#include "platform/core/log.h"
#include "platform/physics2d/physics2d_types.h"
#include "platform/platform_types.h"
#include "platform/render/render_types.h"
#include "platform/scene/type_registry.h"
#include "platform/scene/world.h"
#include "platform/scene_file/scene_file_parser.h"
#include "platform/scene_file/scene_loader.h"
#include "platform/services/asset_folder.h"

namespace {

struct Fixture {
  Fixture() : root(std::filesystem::temp_directory_path() / ("hc_fuzz_scene_" + std::to_string(::getpid()))) {
    std::filesystem::create_directories(root / "templates");
    platform::RegisterPlatformTypes(registry);
    platform::RegisterPhysics2DTypes(registry);
    platform::RegisterRenderTypes(registry);
    platform::RegisterAudioTypes(registry);
    game::RegisterGameTypes(registry);
    log.SetEnabled(false);
  }
  ~Fixture() { std::filesystem::remove_all(root); }

  std::filesystem::path root;
  platform::TypeRegistry registry;
  platform::Log log;
};

Fixture& TheFixture() {
  static Fixture fixture;
  return fixture;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Fixture& f = TheFixture();
  {
    std::ofstream out(f.root / "templates" / "fuzz.json", std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  platform::AssetFolder assets(f.root);
  platform::SceneFileParser parser(assets, f.registry);
  std::vector<platform::ObjectDef> objects;
  std::string error;
  (void)parser.ParseScene("templates/fuzz.json", objects, error);

  // A fresh loader each time: it caches templates by path.
  platform::World world(f.registry, f.log);
  platform::SceneLoader loader(assets, f.registry, f.log);
  world.SetTemplateSource(&loader);
  (void)loader.BuildTemplate(world, "fuzz", error);
  return 0;
}
