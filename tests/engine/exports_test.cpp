/*
 * Loads the built engine library through the POSIX loader and checks the table of function
 * pointers that comes back, first slot by slot and then by calling a create and destroy pair
 * through it. A failed load must yield null and an error text that contains the library's file
 * name.
 */
#include <gtest/gtest.h>

#include <string>

#include "base/engine_api.h"
#include "engine/vkneng.h"
#include "platform/posix_library.h"

namespace {

TEST(EngineExports, EveryExportResolvesByNameInTheBuiltLibrary) {
  plat::PosixLibraryLoader loader;
  std::string error;
  auto engine = vkn::LoadEngine(loader, loader.ProgramFolder(), &error);
  ASSERT_NE(engine, nullptr) << error;
  // This test also links the library, so every bound slot must be the very function linked.
#define VKN_CHECK_SLOT(name)                     \
  EXPECT_NE(engine->api.name, nullptr) << #name; \
  EXPECT_EQ(reinterpret_cast<void*>(engine->api.name), reinterpret_cast<void*>(&::name)) << #name;
  // The export list drives the check, so a name added to VKNENG_EXPORTS is tested here without
  // another edit.
  VKNENG_EXPORTS(VKN_CHECK_SLOT)
#undef VKN_CHECK_SLOT
}

TEST(EngineExports, BoundFunctionsWork) {
  plat::PosixLibraryLoader loader;
  std::string error;
  auto engine = vkn::LoadEngine(loader, loader.ProgramFolder(), &error);
  ASSERT_NE(engine, nullptr) << error;
  MapState map{};
  map.MapColor = 0x123456;
  engine->api.MAPCreateBrushes(&map);
  EXPECT_NE(map.MapBrush, nullptr);
  engine->api.MAPDestroyBrushes(&map);
  EXPECT_EQ(map.MapBrush, nullptr);
}

TEST(EngineExports, MissingLibraryIsReportedByName) {
  plat::PosixLibraryLoader loader;
  std::string error;
  EXPECT_EQ(vkn::LoadEngine(loader, "/nonexistent-folder", &error), nullptr);
  EXPECT_NE(error.find("vkneng.so"), std::string::npos) << error;
}

}  // namespace
