#include "document/atomic_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <system_error>

namespace vkn {
namespace {

bool Fail(std::string* error, const std::string& what, const std::string& path, int err) {
  if (error) {
    *error = what + " \"" + path + "\": " + std::generic_category().message(err);
  }
  return false;
}

// Writing through a symbolic link must replace the file it points to, not the link.
std::string ResolveLink(const std::string& path) {
  struct stat st;
  if (::lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return path;
  char* real = ::realpath(path.c_str(), nullptr);
  if (!real) return path;  // dangling link: replace the link itself
  std::string resolved(real);
  std::free(real);
  return resolved;
}

std::string FolderOf(const std::string& path) {
  const auto slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

std::string BaseOf(const std::string& path) {
  const auto slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The temporary file lives beside the target so that the final rename stays within one file
// system and is atomic. O_EXCL makes a clash with any other file (or another writer) impossible.
int CreateTemporary(const std::string& target, std::string* tempPath) {
  static unsigned counter = 0;
  const std::string stem = FolderOf(target) + "/." + BaseOf(target) + ".tmp";
  const auto clock =
      static_cast<unsigned long long>(std::chrono::steady_clock::now().time_since_epoch().count());
  for (int attempt = 0; attempt < 64; ++attempt) {
    *tempPath = stem + std::to_string(::getpid()) + "-" + std::to_string(++counter) + "-" +
                std::to_string((clock + static_cast<unsigned long long>(attempt) * 7919) % 1000003);
    const int fd = ::open(tempPath->c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  errno = EEXIST;
  return -1;
}

bool WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = ::write(fd, bytes.data(), bytes.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    bytes.remove_prefix(static_cast<size_t>(written));
  }
  return true;
}

void KeepPermissions(int fd, const std::string& target) {
  struct stat st;
  if (::stat(target.c_str(), &st) == 0 && S_ISREG(st.st_mode)) {
    (void)::fchmod(fd, st.st_mode & 07777);
  }
}

// Makes the rename itself durable; a failure here does not undo a completed replacement.
void SyncFolder(const std::string& folder) {
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  (void)::fsync(fd);
  ::close(fd);
}

}  // namespace

bool WriteFileAtomically(const std::string& path, std::string_view bytes, std::string* error) {
  if (path.empty()) return Fail(error, "Cannot write file", path, ENOENT);
  const std::string target = ResolveLink(path);
  std::string temp;
  const int fd = CreateTemporary(target, &temp);
  if (fd < 0) return Fail(error, "Cannot create a file in the folder of", path, errno);

  KeepPermissions(fd, target);
  const char* step = nullptr;
  if (!WriteAll(fd, bytes)) {
    step = "Cannot write file";
  } else if (::fsync(fd) != 0) {
    step = "Cannot flush file";
  }
  int err = errno;
  if (::close(fd) != 0 && !step) {
    step = "Cannot write file";
    err = errno;
  }
  if (!step && ::rename(temp.c_str(), target.c_str()) != 0) {
    step = "Cannot replace file";
    err = errno;
  }
  if (step) {
    ::unlink(temp.c_str());
    return Fail(error, step, path, err);
  }
  SyncFolder(FolderOf(target));
  return true;
}

}  // namespace vkn
