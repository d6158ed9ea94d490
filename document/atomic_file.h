// Replacing a file so that a failed write never leaves it half written.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace vkn {

// Writes bytes to a new temporary file in the target's folder, flushes it to disk and renames it
// over path. On any failure the temporary file is removed, the old file (if any) is left as it
// was, false is returned and error (when given) describes what failed, naming the file.
// A target that is a symbolic link is replaced through the link; an existing target's permission
// bits are kept, and one without write permission is refused. A write past the file-size limit
// fails (and is reported) instead of killing the process. Temporary files of the same target left
// by a save that was killed are removed.
bool WriteFileAtomically(const std::string& path, std::string_view bytes, std::string* error);

// Where a text made piece by piece goes; each view is good during the call only.
using ByteSink = std::function<void(std::string_view)>;
// The same with the bytes handed to the sink by produce, piece by piece as it makes them, so that
// a large text goes to the file while it is made and is never held whole. Once a write has failed
// the sink throws, which stops produce; that failure is reported like any other. An exception of
// produce's own removes the temporary file and passes on.
bool WriteFileAtomically(const std::string& path,
                         const std::function<void(const ByteSink&)>& produce, std::string* error);

}  // namespace vkn
