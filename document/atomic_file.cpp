#include "document/atomic_file.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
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

// The temporary files of target are named "." + its name + ".tmp" + pid-counter-number.
std::string TemporaryStem(const std::string& target) {
  return "." + BaseOf(target) + ".tmp";
}

// The pid in the name of a temporary file of target, or 0 when name is no such file.
pid_t WriterOf(const std::string& name, const std::string& stem) {
  if (name.size() <= stem.size() || name.compare(0, stem.size(), stem) != 0) return 0;
  long long pid = 0;
  int dashes = 0;
  bool digit = false;
  for (std::size_t i = stem.size(); i < name.size(); ++i) {
    const char c = name[i];
    if (c >= '0' && c <= '9') {
      if (dashes == 0 && pid < 100000000000LL) pid = pid * 10 + (c - '0');
      digit = true;
    } else if (c == '-' && digit && dashes < 2) {
      ++dashes;
      digit = false;
    } else {
      return 0;
    }
  }
  return dashes == 2 && digit && pid > 0 && pid <= INT32_MAX ? static_cast<pid_t>(pid) : 0;
}

// A save killed part way through (a crash, SIGKILL) leaves its temporary file behind; the next
// save of the same target removes those of writers that are gone. This process writes one file
// at a time, so its own are left over too. Another program saving the same file right now keeps
// its own.
void RemoveStaleTemporaries(const std::string& target) {
  const std::string stem = TemporaryStem(target);
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(FolderOf(target), ec)) {
    const std::string name = entry.path().filename().string();
    const pid_t writer = WriterOf(name, stem);
    if (writer == 0) continue;
    const bool gone = writer == ::getpid() || (::kill(writer, 0) != 0 && errno == ESRCH);
    if (gone && entry.is_regular_file(ec)) ::unlink(entry.path().c_str());
  }
}

// The temporary file lives beside the target so that the final rename stays within one file
// system and is atomic. O_EXCL makes a clash with any other file (or another writer) impossible.
int CreateTemporary(const std::string& target, std::string* tempPath) {
  static unsigned counter = 0;
  const std::string stem = FolderOf(target) + "/" + TemporaryStem(target);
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

// By default a write past the file-size limit (ulimit -f) kills the process at once, leaving the
// temporary file and no message; ignored, the write fails with EFBIG and is reported. A handler
// of the host's own stays.
void IgnoreFileSizeSignal() {
  struct sigaction current {};
  if (::sigaction(SIGXFSZ, nullptr, &current) != 0 || current.sa_handler != SIG_DFL) return;
  struct sigaction ignore {};
  ignore.sa_handler = SIG_IGN;
  sigemptyset(&ignore.sa_mask);
  ::sigaction(SIGXFSZ, &ignore, nullptr);
}

// A file the user may not write is not replaced behind their back (renaming over it would need
// only the folder's permission).
bool ReadOnly(const std::string& target) {
  struct stat st;
  if (::stat(target.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
  return (st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0 || ::access(target.c_str(), W_OK) != 0;
}

}  // namespace

bool WriteFileAtomically(const std::string& path, std::string_view bytes, std::string* error) {
  return WriteFileAtomically(
      path, [bytes](const ByteSink& write) { write(bytes); }, error);
}

bool WriteFileAtomically(const std::string& path,
                         const std::function<void(const ByteSink&)>& produce, std::string* error) {
  if (path.empty()) return Fail(error, "Cannot write file", path, ENOENT);
  IgnoreFileSizeSignal();
  const std::string target = ResolveLink(path);
  if (ReadOnly(target)) {
    if (error) *error = "Cannot write file \"" + path + "\": the file is read-only";
    return false;
  }
  RemoveStaleTemporaries(target);
  std::string temp;
  const int fd = CreateTemporary(target, &temp);
  if (fd < 0) return Fail(error, "Cannot create a file in the folder of", path, errno);

  KeepPermissions(fd, target);
  const char* step = nullptr;
  int err = 0;
  struct WriteFailed {};
  try {
    produce([fd, &err](std::string_view bytes) {
      if (!WriteAll(fd, bytes)) {
        err = errno;
        throw WriteFailed{};
      }
    });
  } catch (const WriteFailed&) {
    step = "Cannot write file";
  } catch (...) {
    ::close(fd);
    ::unlink(temp.c_str());
    throw;
  }
  if (!step && ::fsync(fd) != 0) {
    step = "Cannot flush file";
    err = errno;
  }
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
