// Dynamic libraries through dlopen/dlsym.
#pragma once

#include "platform/services.h"

namespace plat {

class PosixLibraryLoader : public LibraryLoader {
 public:
  std::unique_ptr<Library> Open(const std::string& path, std::string* error) override;
  // The folder of the running executable (from /proc/self/exe).
  std::string ProgramFolder() const override;
  // The program's folder, then the plug-in folder of an installed copy.
  std::vector<std::string> SearchFolders() const override;
};

}  // namespace plat
