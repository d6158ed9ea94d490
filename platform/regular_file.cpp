/*
 * Opens and reads files by checking the open descriptor, not the path, so the file checked is the
 * file read. ReadRegularFile builds on OpenRegularFile, closes the descriptor itself and tests the
 * size limit before and during reading. The error pointer may be null.
 */
#include "platform/regular_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace plat {

int OpenRegularFile(const std::string& path, std::string* error) {
  // Non-blocking, so that opening a FIFO without a writer returns at once; it is refused below.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    if (error) *error = std::strerror(errno);
    return -1;
  }
  struct stat info {};
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    if (error) *error = S_ISDIR(info.st_mode) ? "it is a folder" : "it is not a regular file";
    ::close(fd);
    return -1;
  }
  const int flags = ::fcntl(fd, F_GETFL);
  // Non-blocking mode was needed only for the open; the caller gets a descriptor with ordinary
  // blocking reads.
  if (flags >= 0) ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
  return fd;
}

bool ReadRegularFile(const std::string& path, std::uint64_t maxBytes, std::string* bytes,
                     std::string* error) {
  const int fd = OpenRegularFile(path, error);
  if (fd < 0) return false;
  struct stat info {};
  bool ok = ::fstat(fd, &info) == 0;
  // Tested before reserving, so an oversized file costs no memory and leaves bytes unchanged. A
  // failure during reading can leave part of the file in bytes.
  if (ok && static_cast<std::uint64_t>(info.st_size) > maxBytes) {
    if (error) *error = "the file is too large";
    ok = false;
  }
  if (ok) {
    bytes->clear();
    bytes->reserve(static_cast<std::size_t>(info.st_size));
    char buffer[65536];
    for (;;) {
      const ssize_t n = ::read(fd, buffer, sizeof buffer);
      // A signal interrupted the read before any data came, so it is tried again.
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) {
        if (error) *error = std::strerror(errno);
        ok = false;
        break;
      }
      // Reading goes on to the end of the file, not to the reported size, so files that report
      // size 0, as many under /proc do, are still read whole.
      if (n == 0) break;
      // A file that grows past the limit while it is read is refused as well.
      if (bytes->size() + static_cast<std::size_t>(n) > maxBytes) {
        if (error) *error = "the file is too large";
        ok = false;
        break;
      }
      bytes->append(buffer, static_cast<std::size_t>(n));
    }
  }
  ::close(fd);
  return ok;
}

}  // namespace plat
