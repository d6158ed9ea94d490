/*
 * Opens the engine library and fills its table of function pointers, all or nothing: the caller
 * gets a table with every slot set, or null.
 */
#include "base/engine_api.h"

namespace vkn {

std::unique_ptr<EngineLibrary> LoadEngine(plat::LibraryLoader& loader, const std::string& folder,
                                          std::string* error) {
  std::string path = folder.empty() ? std::string("vkneng.so") : folder + "/vkneng.so";
  auto engine = std::make_unique<EngineLibrary>();
  engine->library = loader.Open(path, error);
  if (!engine->library) return nullptr;
// Each early return destroys engine, and the library handle it owns with it, so no partly bound
// table leaves this function.
#define VKN_ENGINE_BIND(name)                                                             \
  engine->api.name = reinterpret_cast<decltype(&::name)>(engine->library->Symbol(#name)); \
  if (!engine->api.name) {                                                                \
    if (error) *error = path + ": missing export " #name;                                 \
    return nullptr;                                                                       \
  }
  VKNENG_EXPORTS(VKN_ENGINE_BIND)
#undef VKN_ENGINE_BIND
  return engine;
}

}  // namespace vkn
