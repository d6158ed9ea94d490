#include "ui/dialogs/product_info.h"

// The build passes the project's version; a build without it still says something sensible.
#ifndef VKN_VERSION_MAJOR
#define VKN_VERSION_MAJOR 0
#endif
#ifndef VKN_VERSION_MINOR
#define VKN_VERSION_MINOR 0
#endif
#ifndef VKN_VERSION_PATCH
#define VKN_VERSION_PATCH 0
#endif

namespace vkn {

const ProductInfo& ThisProduct() {
  static const ProductInfo product{"Vornakon Preview", VKN_VERSION_MAJOR, VKN_VERSION_MINOR,
                                   VKN_VERSION_PATCH,
                                   "Copyright \u00A9 2025 The Vornakon developers"};
  return product;
}

std::string VersionText(const ProductInfo& product) {
  return std::to_string(product.major) + "." + std::to_string(product.minor) + "." +
         std::to_string(product.revision);
}

}  // namespace vkn
