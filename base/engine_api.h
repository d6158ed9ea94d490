// The engine library's exports bound by name at run time into a table of function pointers.
// The program never links vkneng.so; it loads it from its own folder.
#pragma once

#include <memory>
#include <string>

#include "engine/vkneng.h"
#include "platform/services.h"

namespace vkn {

struct EngineApi {
#define VKN_ENGINE_SLOT(name) decltype(&::name) name = nullptr;
  VKNENG_EXPORTS(VKN_ENGINE_SLOT)
#undef VKN_ENGINE_SLOT
};

// A loaded engine: the library handle and its bound table.
struct EngineLibrary {
  std::unique_ptr<plat::Library> library;
  EngineApi api;
};

// Loads "vkneng.so" from folder and binds every export. Returns 0 with error set when the file
// cannot be loaded or an export is missing (the error names it).
std::unique_ptr<EngineLibrary> LoadEngine(plat::LibraryLoader& loader, const std::string& folder,
                                          std::string* error);

}  // namespace vkn
