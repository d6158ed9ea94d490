/*
 * Converts paths between absolute and relative forms as text, once backslashes have become
 * slashes. Results for relative paths, and those of MakeRelative, depend on the working folder at
 * the time of the call.
 */
#include "base/paths.h"

#include <filesystem>

namespace vkn {
namespace fs = std::filesystem;
namespace {

// lexically_normal keeps a trailing "/" after a resolved "..": "/a/b/.." gives "/a/".
std::string WithoutTrailingSlash(std::string path) {
  while (path.size() > 1 && path.back() == '/') path.pop_back();
  return path;
}

}  // namespace

std::string NormalizeSeparators(std::string_view path) {
  std::string out(path);
  for (char& c : out) {
    if (c == '\\') c = '/';
  }
  return out;
}

std::string CurrentFolder() {
  std::error_code ec;
  fs::path folder = fs::current_path(ec);
  return ec ? std::string() : folder.string();
}

bool SetCurrentFolder(const std::string& folder) {
  std::error_code ec;
  fs::current_path(NormalizeSeparators(folder), ec);
  return !ec;
}

std::string MakeAbsolute(std::string_view path) {
  std::string p = NormalizeSeparators(path);
  if (p.empty() || fs::path(p).is_absolute()) return p;
  return WithoutTrailingSlash((fs::path(CurrentFolder()) / p).lexically_normal().string());
}

std::string MakeRelative(std::string_view path) {
  std::string p = NormalizeSeparators(path);
  if (p.empty() || !fs::path(p).is_absolute()) return p;
  fs::path base = fs::path(CurrentFolder()).lexically_normal();
  fs::path relative = fs::path(p).lexically_normal().lexically_relative(base);
  // If the current folder cannot be read, base is empty and no relative form exists, so the
  // absolute path is returned.
  if (relative.empty()) return p;
  std::string text = WithoutTrailingSlash(relative.string());
  // The slash in "../" matters: a file named "..a" lies in the folder itself and must still get
  // "./" in front.
  if (text == "." || text == ".." || text.rfind("../", 0) == 0) return text;
  return "./" + text;
}

bool FileExists(std::string_view path) {
  std::string p = NormalizeSeparators(path);
  if (p.empty()) return false;
  std::error_code ec;
  fs::file_status status = fs::status(p, ec);
  return !ec && fs::exists(status) && !fs::is_directory(status);
}

std::string FolderOfFile(std::string_view path) {
  if (!FileExists(path)) return {};
  // Made absolute first, since a bare file name has no parent part to return.
  return fs::path(MakeAbsolute(path)).parent_path().string();
}

}  // namespace vkn
