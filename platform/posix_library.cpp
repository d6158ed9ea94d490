/*
 * Loads shared libraries and tells where to look for them. Open wraps the handle from dlopen in an
 * object that owns it, and SearchFolders lists the program's folder before the installed one.
 */
#include "platform/posix_library.h"

#include <dlfcn.h>
#include <unistd.h>

#include <climits>

#include "platform/install_folders.h"

namespace plat {
namespace {

class PosixLibrary : public Library {
 public:
  explicit PosixLibrary(void* handle) : handle_(handle) {}
  // Addresses obtained from Symbol must not be used after this, since the library may be unmapped.
  ~PosixLibrary() override { dlclose(handle_); }
  void* Symbol(const char* name) const override { return dlsym(handle_, name); }

 private:
  void* handle_;
};

}  // namespace

std::unique_ptr<Library> PosixLibraryLoader::Open(const std::string& path, std::string* error) {
  // RTLD_NOW makes a library with unresolved functions fail here, not at a later call; RTLD_LOCAL
  // keeps its symbols from resolving references in libraries loaded afterwards.
  void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!handle) {
    if (error) {
      const char* why = dlerror();
      *error = why ? why : ("cannot load " + path);
    }
    return nullptr;
  }
  return std::make_unique<PosixLibrary>(handle);
}

std::string PosixLibraryLoader::ProgramFolder() const {
  char buffer[PATH_MAX];
  ssize_t n = readlink("/proc/self/exe", buffer, sizeof buffer - 1);
  if (n <= 0) return ".";
  // readlink does not terminate the text, so the length must be given.
  std::string path(buffer, static_cast<size_t>(n));
  auto slash = path.rfind('/');
  return slash == std::string::npos ? "." : path.substr(0, slash);
}

std::vector<std::string> PosixLibraryLoader::SearchFolders() const {
  std::vector<std::string> folders{ProgramFolder()};
  const std::string installed = InstalledPluginFolder();
  if (!installed.empty() && installed != folders.front()) folders.push_back(installed);
  return folders;
}

}  // namespace plat
