// Reading files that are what they claim to be: only regular files are opened, without blocking on
// a FIFO or reading a device such as /dev/zero for ever.
#pragma once

#include <cstdint>
#include <string>

namespace plat {

// A descriptor open for reading on path when it names a regular file; -1 with the reason in error
// (a sentence without the path) otherwise. The caller closes it.
int OpenRegularFile(const std::string& path, std::string* error);

// The whole of a regular file of at most maxBytes; false with the reason in error otherwise.
bool ReadRegularFile(const std::string& path, std::uint64_t maxBytes, std::string* bytes,
                     std::string* error);

}  // namespace plat
