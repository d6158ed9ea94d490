// Libraries by name from a given folder: an embedded control whose program lies elsewhere (a form
// designer, a program loading forms) finds the engine and the language libraries beside the
// plug-in that made it.
#pragma once

#include <string>
#include <utility>

#include "platform/posix_library.h"

namespace plat {

class FolderLibraryLoader : public PosixLibraryLoader {
 public:
  explicit FolderLibraryLoader(std::string folder) : folder_(std::move(folder)) {}
  std::string ProgramFolder() const override { return folder_; }

 private:
  std::string folder_;
};

}  // namespace plat
