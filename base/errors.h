// Numbered errors of the object model, raised towards hosts.
#pragma once

#include <stdexcept>
#include <string>

namespace vkn {

enum ErrorNumber : int {
  kErrKeyNotFound = 5,         // key not found
  kErrOutOfRange = 9,          // position or index out of range
  kErrInvalidValue = 380,      // invalid property value
  kErrRunInProgress = 385,     // units cannot be removed while a run is in progress
  kErrRunModeAtDesign = 387,   // run mode set at design time
  kErrStartupAtRunTime = 393,  // start-up file set at run time
  kErrKeyInUse = 457           // key already used
};

class VknError : public std::runtime_error {
 public:
  VknError(int number, const std::string& description)
      : std::runtime_error(description), number_(number) {}
  int Number() const { return number_; }

 private:
  int number_;
};

}  // namespace vkn
