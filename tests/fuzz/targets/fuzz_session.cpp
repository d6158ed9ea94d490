#include "tests/fuzz/targets/fuzz_session.h"

#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

#include "control/session.h"
#include "document/map_file_writer.h"
#include "tests/fuzz/fuzz_check.h"

namespace vkn::fuzz {
namespace {

// RAM-backed when there is such a place: every input is written to files several times.
std::string MakePrivateFolder() {
  std::string base = "/dev/shm";
  if (::access(base.c_str(), W_OK) != 0) {
    const char* tmp = std::getenv("TMPDIR");
    base = tmp && *tmp ? tmp : "/tmp";
  }
  std::string pattern = base + "/vkn-fuzz-XXXXXX";
  if (!::mkdtemp(pattern.data())) Fail("cannot make a folder for the inputs", pattern);
  return pattern;
}

// A 24-bit bitmap file of width x height in stripes, for the pictures a map may name.
std::string StripedBitmap(int width, int height) {
  const int stride = (width * 3 + 3) / 4 * 4;
  const int pixelBytes = stride * height;
  std::string file(54 + static_cast<std::size_t>(pixelBytes), '\0');
  auto put = [&file](std::size_t at, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) file[at + i] = static_cast<char>((value >> (8 * i)) & 0xFF);
  };
  file[0] = 'B';
  file[1] = 'M';
  put(2, static_cast<std::uint32_t>(file.size()), 4);
  put(10, 54, 4);
  put(14, 40, 4);
  put(18, static_cast<std::uint32_t>(width), 4);
  put(22, static_cast<std::uint32_t>(height), 4);
  put(26, 1, 2);
  put(28, 24, 2);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const std::size_t at = 54 + static_cast<std::size_t>(y * stride + x * 3);
      put(at, (x / 8 + y / 8) % 2 ? 0xFFFFFFu : static_cast<std::uint32_t>(x * 4 + y * 1024), 3);
    }
  }
  return file;
}

// Imports are accepted, to reach every reader and not just the header check.
SessionOptions Importing() {
  SessionOptions options;
  options.acceptImport = true;
  return options;
}

}  // namespace

// Its prompts are answered unprinted: a refused input is not news.
struct FuzzSession::Parts {
  Session session{Importing()};
};

FuzzSession& FuzzSession::Instance() {
  static FuzzSession* instance = new FuzzSession();
  return *instance;
}

FuzzSession::FuzzSession() : parts_(new Parts), folder_(MakePrivateFolder()) {
  Check(parts_->session.Start(), "the headless map control did not start");
  // Pictures an input may name beside itself: a unit sprite sheet and a texture set.
  WriteFile("unit.bmp", StripedBitmap(64, 32));
  WriteFile("tiles.bmp", StripedBitmap(128, 96));
  // The folder goes when the process ends, however many inputs it saw.
  static const std::string folder = folder_;
  std::atexit([] {
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
  });
}

VKNMap& FuzzSession::Map() {
  return parts_->session.Map();
}

std::string FuzzSession::PathOf(std::string_view name) const {
  return folder_ + "/" + std::string(name);
}

void FuzzSession::WriteFile(std::string_view name, std::string_view bytes) const {
  std::ofstream out(PathOf(name), std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  Check(static_cast<bool>(out), "cannot write an input file", PathOf(name));
}

std::string FuzzSession::ReadFile(std::string_view name) const {
  std::ifstream in(PathOf(name), std::ios::binary);
  Check(static_cast<bool>(in), "cannot read a written file", PathOf(name));
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

namespace {

// Reading and writing a map enter its folder; the fuzzer reads its inputs by paths relative to
// the folder it was started in.
class KeepFolder {
 public:
  KeepFolder() : folder_(std::filesystem::current_path()) {}
  ~KeepFolder() {
    std::error_code ec;
    std::filesystem::current_path(folder_, ec);
  }

 private:
  std::filesystem::path folder_;
};

}  // namespace

bool FuzzSession::OpenMap(std::string_view name) {
  KeepFolder keep;
  const bool read = parts_->session.OpenMap(PathOf(name));
  Map().SetDirty(false);
  return read;
}

std::string FuzzSession::SaveMap(std::string_view name) {
  {
    KeepFolder keep;
    Map().SetMapFilePath(PathOf(name));
    Check(WriteMapFileChecked(Map()), "the map read could not be written", PathOf(name));
  }
  return ReadFile(name);
}

}  // namespace vkn::fuzz
