// What the program says about itself: the version information of the delivered program.
#pragma once

#include <string>

namespace vkn {

struct ProductInfo {
  // The program's name wherever it names itself: the window caption, the about box, the titles
  // of its message boxes.
  std::string fileDescription;
  int major = 0;
  int minor = 0;
  int revision = 0;
  std::string legalNotice;
};

const ProductInfo& ThisProduct();

// "major.minor.revision"
std::string VersionText(const ProductInfo& product);

}  // namespace vkn
