// The encoding of texts that come in: maps, configurations and clipboard texts are UTF-8, but
// files written by older programs carry their texts in the Windows code page 1252. Such bytes are
// read as that code page once, at the door, so that everything kept and written is UTF-8.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace vkn {

// Whether text is well-formed UTF-8 (no overlong forms, surrogates or code points past U+10FFFF).
bool IsUtf8(std::string_view text);

// The length of text's leading run of ASCII bytes (where its first byte of the upper half lies).
std::size_t AsciiPrefix(std::string_view text);

// text with every well-formed UTF-8 sequence as it stands and every other byte read as
// Windows-1252 (its five unassigned bytes as the control characters of the same number).
std::string Utf8FromWindows1252(std::string_view text);

// Converts text in place when it is not well-formed UTF-8; true when it was converted.
bool MakeUtf8(std::string& text);

}  // namespace vkn
