// The text of the map's information box.
#pragma once

#include <string>
#include <string_view>

namespace vkn {

// Title and description (each only when not empty), a rule of 60 "_", then the file path; the
// labels are string ids 1482, 1483 and 1409; lines end in CR LF.
std::string MapInfoText(std::string_view title, std::string_view description,
                        std::string_view filePath);

}  // namespace vkn
