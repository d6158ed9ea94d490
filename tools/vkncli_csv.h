// The fields of the CSV files vkncli writes (batch results, traces).
#pragma once

#include <string>

namespace vkn::cli {

// text as one field: quoted, with its quotes doubled, when it holds a comma, a quote or a line
// break; as it stands otherwise.
std::string CsvField(const std::string& text);

}  // namespace vkn::cli
