/*
 * Checks the conversion between GUIDs and their text, and the answers to getting and setting an
 * interface's safety options. Two tables of cases pass the caller and data flags explicitly, so
 * they do not depend on process state. One test leaves the flags out, which makes the functions
 * use those held by ProcessState, and therefore resets that state before and after. Options are
 * bits: 1 for the caller, 2 for the data, 3 for both.
 */
#include "control/interface_safety.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>

#include "control/process_state.h"

namespace vkn {
namespace {

// Bad text is recorded as a failure without ending the test, which then goes on with an all-zero
// GUID.
Guid Iid(const char* text) {
  std::optional<Guid> guid = GuidFromText(text);
  EXPECT_TRUE(guid) << text;
  return guid.value_or(Guid{});
}

// Output variables start with this value, so a test can tell "not written" from a written 0.
constexpr std::uint32_t kUntouched = 0xDEADBEEF;

// The braces are optional and the case is free when reading, but the written form has braces and
// upper-case digits. The last eight bytes keep the order of the text: data4[0] is 0x81 and
// data4[7] is 0x51.
TEST(GuidTextTest, RegistryTextIsUpperCaseWithBraces) {
  Guid guid = Iid("{37d84f60-42cb-11ce-8135-00aa004bb851}");
  EXPECT_EQ(guid.data1, 0x37D84F60u);
  EXPECT_EQ(guid.data2, 0x42CB);
  EXPECT_EQ(guid.data3, 0x11CE);
  EXPECT_EQ(guid.data4[0], 0x81);
  EXPECT_EQ(guid.data4[7], 0x51);
  EXPECT_EQ(GuidToRegistryText(guid), "{37D84F60-42CB-11CE-8135-00AA004BB851}");
  EXPECT_EQ(GuidToRegistryText(Iid("00020400-0000-0000-C000-000000000046")), kIidDispatch);
}

// Besides the empty texts, each sample breaks one rule: a last group one digit short, a G among
// the hex digits, a plus in place of a dash, and round brackets in place of braces.
TEST(GuidTextTest, MalformedTextsAreNoGuids) {
  for (const char* text :
       {"", "{}", "{00020400-0000-0000-C000-00000000004}", "{00020400-0000-0000-C000-00000000004G}",
        "{00020400+0000-0000-C000-000000000046}", "(00020400-0000-0000-C000-000000000046)"}) {
    EXPECT_FALSE(GuidFromText(text)) << text;
  }
}

struct GetCase {
  const char* iid;
  SafetyFlags flags;
  HResult result;
  std::uint32_t enabled;
};
// GoogleTest finds this by argument-dependent lookup when it prints a failing case, so it has to
// stay in the namespace of GetCase.
void PrintTo(const GetCase& c, std::ostream* os) {
  *os << c.iid << " caller=" << c.flags.caller << " data=" << c.flags.data;
}

class GetSafetyTest : public ::testing::TestWithParam<GetCase> {};

TEST_P(GetSafetyTest, Answers) {
  const GetCase& c = GetParam();
  Guid iid = Iid(c.iid);
  std::uint32_t supported = kUntouched, enabled = kUntouched;
  EXPECT_EQ(GetInterfaceSafetyOptions(&iid, &supported, &enabled, c.flags), c.result);
  // The supported options are written as 3 for every case, even where the result is E_NOINTERFACE;
  // only the enabled options stay untouched there.
  EXPECT_EQ(supported, 3u);
  EXPECT_EQ(enabled, c.enabled);
}

constexpr SafetyFlags kNone{false, false};
constexpr SafetyFlags kCaller{true, false};
constexpr SafetyFlags kData{false, true};
constexpr SafetyFlags kBoth{true, true};
constexpr char kUnlisted[] = "{00000000-0000-0000-C000-000000000046}";  // IUnknown

// An interface answers for just one of the two flags: dispatch reports bit 1 when the caller flag
// is on, the persistence interfaces report bit 2 when the data flag is on. The property bag with
// both flags on therefore gives 2 and not 3.
INSTANTIATE_TEST_SUITE_P(Interfaces, GetSafetyTest,
                         ::testing::Values(GetCase{kIidDispatch, kNone, S_OK, 0},
                                           GetCase{kIidDispatch, kData, S_OK, 0},
                                           GetCase{kIidDispatch, kCaller, S_OK, 1},
                                           GetCase{kIidPersistStorage, kData, S_OK, 2},
                                           GetCase{kIidPersistStorage, kCaller, S_OK, 0},
                                           GetCase{kIidPersistStream, kData, S_OK, 2},
                                           GetCase{kIidPersistStream, kNone, S_OK, 0},
                                           GetCase{kIidPersistPropertyBag, kBoth, S_OK, 2},
                                           GetCase{kIidPersistPropertyBag, kCaller, S_OK, 0},
                                           GetCase{kUnlisted, kBoth, E_NOINTERFACE, kUntouched}));

// Without an interface there is nothing to report as enabled, so that output is left alone and its
// pointer may even be null.
TEST(GetSafetyOptionsTest, ANullInterfaceGivesTheSupportedOptionsOnly) {
  std::uint32_t supported = 0, enabled = kUntouched;
  EXPECT_EQ(GetInterfaceSafetyOptions(nullptr, &supported, &enabled, kBoth), S_OK);
  EXPECT_EQ(supported, kSupportedSafetyOptions);
  EXPECT_EQ(enabled, kUntouched);
  EXPECT_EQ(GetInterfaceSafetyOptions(nullptr, &supported, nullptr, kBoth), S_OK);
}

// When one result pointer is null, the other output must stay unwritten as well.
TEST(GetSafetyOptionsTest, NullResultPointersAreRefused) {
  Guid iid = Iid(kIidDispatch);
  std::uint32_t out = kUntouched;
  EXPECT_EQ(GetInterfaceSafetyOptions(&iid, nullptr, &out, kBoth), E_POINTER);
  EXPECT_EQ(out, kUntouched);
  EXPECT_EQ(GetInterfaceSafetyOptions(&iid, &out, nullptr, kBoth), E_POINTER);
  EXPECT_EQ(out, kUntouched);
}

// After a reset the dispatch interface reports 0 and the stream 2, so the caller flag is off and
// the data flag on. SetIetFlags(true, false) turns both round: dispatch then reports 1, and
// setting bit 2 on the stream fails.
TEST(GetSafetyOptionsTest, TheProcessFlagsDefaultToDataOnly) {
  ProcessState::Instance().Reset();
  Guid dispatch = Iid(kIidDispatch);
  Guid stream = Iid(kIidPersistStream);
  std::uint32_t supported = 0, enabled = kUntouched;
  EXPECT_EQ(GetInterfaceSafetyOptions(&dispatch, &supported, &enabled), S_OK);
  EXPECT_EQ(enabled, 0u);
  EXPECT_EQ(GetInterfaceSafetyOptions(&stream, &supported, &enabled), S_OK);
  EXPECT_EQ(enabled, 2u);
  ProcessState::Instance().SetIetFlags(true, false);
  EXPECT_EQ(GetInterfaceSafetyOptions(&dispatch, &supported, &enabled), S_OK);
  EXPECT_EQ(enabled, 1u);
  EXPECT_EQ(SetInterfaceSafetyOptions(&stream, 2, 2), E_FAIL);
  // The flags belong to the process, so later tests would see the changed ones without this reset.
  ProcessState::Instance().Reset();
}

struct SetCase {
  const char* iid;
  SafetyFlags flags;
  std::uint32_t mask, enabled;
  HResult result;
};
void PrintTo(const SetCase& c, std::ostream* os) {
  *os << c.iid << " caller=" << c.flags.caller << " data=" << c.flags.data << " mask=" << c.mask
      << " enabled=" << c.enabled;
}

class SetSafetyTest : public ::testing::TestWithParam<SetCase> {};

TEST_P(SetSafetyTest, Answers) {
  const SetCase& c = GetParam();
  Guid iid = Iid(c.iid);
  EXPECT_EQ(SetInterfaceSafetyOptions(&iid, c.mask, c.enabled, c.flags), c.result);
}

// What counts is mask & enabled, which has to equal the one bit of the interface while its flag is
// on. For dispatch, 3 & 1 and 1 & 3 both give 1 and succeed, whereas 3 & 3 gives 3 and 0 & 0 gives
// 0, and both fail. An unlisted interface gives E_NOINTERFACE whatever the bits are.
INSTANTIATE_TEST_SUITE_P(Interfaces, SetSafetyTest,
                         ::testing::Values(SetCase{kIidDispatch, kCaller, 1, 1, S_OK},
                                           SetCase{kIidDispatch, kCaller, 3, 1, S_OK},
                                           SetCase{kIidDispatch, kCaller, 1, 3, S_OK},
                                           SetCase{kIidDispatch, kCaller, 3, 3, E_FAIL},
                                           SetCase{kIidDispatch, kCaller, 0, 0, E_FAIL},
                                           SetCase{kIidDispatch, kData, 1, 1, E_FAIL},
                                           SetCase{kIidPersistStorage, kData, 2, 2, S_OK},
                                           SetCase{kIidPersistStream, kData, 3, 2, S_OK},
                                           SetCase{kIidPersistPropertyBag, kData, 2, 3, S_OK},
                                           SetCase{kIidPersistPropertyBag, kData, 1, 1, E_FAIL},
                                           SetCase{kIidPersistStream, kCaller, 2, 2, E_FAIL},
                                           SetCase{kUnlisted, kBoth, 1, 1, E_NOINTERFACE},
                                           SetCase{kUnlisted, kBoth, 0, 0, E_NOINTERFACE}));

// Succeeds even with both flags off, where the same request on a listed interface would fail.
TEST(SetSafetyOptionsTest, ANullInterfaceSucceedsWithoutEffect) {
  EXPECT_EQ(SetInterfaceSafetyOptions(nullptr, 3, 3, kNone), S_OK);
}

// The failure codes are compared as unsigned 32-bit patterns, so the sign of HResult plays no
// part.
TEST(SafetyResultsTest, NamedResultsHaveTheirValues) {
  EXPECT_EQ(static_cast<std::uint32_t>(E_NOINTERFACE), 0x80004002u);
  EXPECT_EQ(static_cast<std::uint32_t>(E_FAIL), 0x80004005u);
  EXPECT_EQ(S_OK, 0);
}

}  // namespace
}  // namespace vkn
