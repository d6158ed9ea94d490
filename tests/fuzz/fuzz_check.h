// What a fuzz target checks beyond the sanitizers: a property that fails prints what differs and
// aborts, which libFuzzer keeps as a finding and the replay test reports as a crash.
#pragma once

#include <string_view>

namespace vkn::fuzz {

[[noreturn]] void Fail(std::string_view what, std::string_view detail = {});

inline void Check(bool ok, std::string_view what, std::string_view detail = {}) {
  if (!ok) Fail(what, detail);
}

// Two texts that must be equal; the failure shows where they part.
void CheckSame(std::string_view first, std::string_view second, std::string_view what);

}  // namespace vkn::fuzz
