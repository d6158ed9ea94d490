/*
 * Points the service table at this object's own members, so a copied table would still refer to
 * them.
 */
#include "control/headless_services.h"

#include <utility>

namespace vkn {

HeadlessServices::HeadlessServices(std::ostream* echo, std::string prefix)
    : answeringPrompts(echo, std::move(prefix)),
      services{&timers, &settings, &programLibraries, &answeringPrompts, &clipboard,
               &images, &cursor} {}

}  // namespace vkn
