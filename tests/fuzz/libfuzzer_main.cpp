// libFuzzer's entry into one target, chosen when the program is built (VKN_FUZZ_ENTRY).
#include "tests/fuzz/fuzz_targets.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  return vkn::fuzz::VKN_FUZZ_ENTRY(data, size);
}
