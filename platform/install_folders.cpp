/*
 * Derives the installed folders from the path of the loaded library that contains this code,
 * joining a relative path fixed at compile time to that library's folder. If the library's path
 * cannot be resolved, the result is an empty string, which FolderHolding skips.
 */
#include "platform/install_folders.h"

#include <dlfcn.h>

#include <filesystem>
#include <system_error>

namespace plat {
namespace {

// The folder of the shared library this function was linked into.
std::string OwnLibraryFolder() {
  Dl_info info{};
  // The function's own address tells dladdr which loaded library to look up.
  if (dladdr(reinterpret_cast<void*>(&OwnLibraryFolder), &info) == 0 || !info.dli_fname) return {};
  std::error_code error;
  // Symbolic links are resolved, so the folder is that of the real file.
  const std::filesystem::path file = std::filesystem::canonical(info.dli_fname, error);
  return error ? std::string() : file.parent_path().string();
}

std::string BelowOwnLibrary(const char* relative) {
  const std::string folder = OwnLibraryFolder();
  if (folder.empty()) return {};
  return (std::filesystem::path(folder) / relative).lexically_normal().string();
}

}  // namespace

std::string InstalledPluginFolder() {
  return BelowOwnLibrary(VKN_PLUGIN_FOLDER);
}

std::string InstalledDataFolder() {
  return BelowOwnLibrary(VKN_DATA_FOLDER);
}

std::string FolderHolding(const std::vector<std::string>& folders, const std::string& name) {
  std::string first;
  for (const std::string& folder : folders) {
    if (folder.empty()) continue;
    if (first.empty()) first = folder;
    std::error_code error;
    // The error overload makes a folder that cannot be examined count as not holding the file,
    // instead of throwing.
    if (std::filesystem::exists(std::filesystem::path(folder) / name, error)) return folder;
  }
  return first;
}

}  // namespace plat
