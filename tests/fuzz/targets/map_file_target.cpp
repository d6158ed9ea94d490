/*
 * Passes the input through files in the shared session's private folder, so each read takes its
 * bytes from disk.
 */
#include "tests/fuzz/fuzz_check.h"
#include "tests/fuzz/fuzz_targets.h"
#include "tests/fuzz/targets/fuzz_session.h"

namespace vkn::fuzz {

int FuzzMapFile(const std::uint8_t* data, std::size_t size) {
  FuzzSession& session = FuzzSession::Instance();
  session.WriteFile("input.vkm", TextOf(data, size));
  // A refused input passes; the first save may differ from the input, as only the two saves are
  // compared.
  if (!session.OpenMap("input.vkm")) return 0;
  const std::string first = session.SaveMap("first.vkm");
  Check(session.OpenMap("first.vkm"), "a map file we wrote was refused", first);
  const std::string second = session.SaveMap("second.vkm");
  CheckSame(first, second, "a map file we wrote reads back to another map");
  return 0;
}

}  // namespace vkn::fuzz
