// Resource filters (NUL-separated pairs) in Qt's name filter syntax.
#include "ui/platform/file_filter.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace {

using plat::ToQtNameFilters;

// The size counts the NUL that ends the literal. It is taken off, while the NULs inside stay: the
// 20 bytes of "Maps (*.vkm)\0*.vkm\0" give 19 characters.
std::string Nul(const char* text, std::size_t size) {
  return std::string(text, size - 1);
}

struct FilterCase {
  std::string filter;
  std::vector<std::string> expected;
};

// GoogleTest finds this by argument lookup and names a failing case with it; NULs are shown as
// bars.
void PrintTo(const FilterCase& c, std::ostream* out) {
  std::string shown = c.filter;
  for (char& ch : shown) ch = ch == '\0' ? '|' : ch;
  *out << '"' << shown << '"';
}

class FileFilterTest : public ::testing::TestWithParam<FilterCase> {};

TEST_P(FileFilterTest, Converts) {
  EXPECT_EQ(ToQtNameFilters(GetParam().filter), GetParam().expected);
}

// A macro, because sizeof needs the literal itself and not a pointer to it.
#define NUL_TEXT(s) Nul(s, sizeof(s))

// The cases cover *.* turning into *, a pattern already in the label not being repeated,
// semicolons becoming spaces, a last label without a pattern being dropped, and empty input giving
// an empty list.
INSTANTIATE_TEST_SUITE_P(
    Filters, FileFilterTest,
    ::testing::Values(
        FilterCase{NUL_TEXT("Maps\0*.vkm\0All files\0*.*\0\0"), {"Maps (*.vkm)", "All files (*)"}},
        FilterCase{NUL_TEXT("Maps (*.vkm)\0*.vkm\0"), {"Maps (*.vkm)"}},
        FilterCase{NUL_TEXT("Pictures (*.bmp)\0*.bmp;*.png\0"), {"Pictures (*.bmp *.png)"}},
        FilterCase{NUL_TEXT("Configuration\0*.vkf\0Dangling"), {"Configuration (*.vkf)"}},
        FilterCase{"", {}}));

}  // namespace
