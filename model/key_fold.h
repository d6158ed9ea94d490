// Case folding of collection keys: keys are unique without regard to letter case.
#pragma once

#include <string>
#include <string_view>

namespace vkn {

// The key in a form where two keys that differ only in letter case are equal. Folds ASCII and the
// common two-byte UTF-8 letters (Latin-1, Latin Extended-A, Greek, Cyrillic); other bytes are
// kept as they are.
std::string FoldKey(std::string_view key);

}  // namespace vkn
