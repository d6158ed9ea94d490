/*
 * Converts interface identifiers to and from text and answers safety queries from two flags. Both
 * queries pass the identifier through Classify, which compares its registry text with the known
 * constants, and then test the flag for that group. The flags arrive as a parameter, so the
 * answers can be tried without touching ProcessState; ProcessSafetyFlags supplies the live ones.
 */
#include "control/interface_safety.h"

#include <cctype>
#include <cstdio>

#include "control/process_state.h"

namespace vkn {
namespace {

enum class SafetyInterface { Dispatch, Persistence, Other };

// Plain string equality works only because GuidToRegistryText and the constants share one form:
// braces and upper-case digits.
SafetyInterface Classify(const Guid& riid) {
  std::string text = GuidToRegistryText(riid);
  if (text == kIidDispatch) return SafetyInterface::Dispatch;
  if (text == kIidPersistStorage || text == kIidPersistStream || text == kIidPersistPropertyBag) {
    return SafetyInterface::Persistence;
  }
  return SafetyInterface::Other;
}

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  // toupper is undefined for negative values, which a plain char above 127 can be, hence the
  // unsigned cast.
  c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// digits hexadecimal digits from text at at; nothing when any is not one.
std::optional<std::uint32_t> ReadHex(std::string_view text, std::size_t at, std::size_t digits) {
  if (at + digits > text.size()) return std::nullopt;
  std::uint32_t value = 0;
  for (std::size_t i = 0; i < digits; ++i) {
    int digit = HexValue(text[at + i]);
    if (digit < 0) return std::nullopt;
    // Each digit shifts the earlier ones up: "1F" gives 1, then 1 * 16 + 15 = 31. Callers ask for
    // at most 8 digits, which just fill 32 bits.
    value = value * 16 + static_cast<std::uint32_t>(digit);
  }
  return value;
}

}  // namespace

std::string GuidToRegistryText(const Guid& guid) {
  // 38 characters and the terminating null.
  char text[39];
  std::snprintf(text, sizeof text, "{%08X-%04X-%04X-%02X%02X-%02X%02X%02X%02X%02X%02X}",
                static_cast<unsigned>(guid.data1), guid.data2, guid.data3, guid.data4[0],
                guid.data4[1], guid.data4[2], guid.data4[3], guid.data4[4], guid.data4[5],
                guid.data4[6], guid.data4[7]);
  return text;
}

std::optional<Guid> GuidFromText(std::string_view text) {
  // Braces come off only as a pair; a text with just one has 37 characters and fails the length
  // test below.
  if (text.size() == 38 && text.front() == '{' && text.back() == '}') {
    text = text.substr(1, 36);
  }
  if (text.size() != 36 || text[8] != '-' || text[13] != '-' || text[18] != '-' ||
      text[23] != '-') {
    return std::nullopt;
  }
  auto data1 = ReadHex(text, 0, 8);
  auto data2 = ReadHex(text, 9, 4);
  auto data3 = ReadHex(text, 14, 4);
  if (!data1 || !data2 || !data3) return std::nullopt;
  Guid guid;
  guid.data1 = *data1;
  guid.data2 = static_cast<std::uint16_t>(*data2);
  guid.data3 = static_cast<std::uint16_t>(*data3);
  // Offsets of the last eight bytes, two digits each; the step from 21 to 24 skips the dash at 23.
  static constexpr std::size_t kByteAt[8] = {19, 21, 24, 26, 28, 30, 32, 34};
  for (std::size_t i = 0; i < 8; ++i) {
    auto byte = ReadHex(text, kByteAt[i], 2);
    if (!byte) return std::nullopt;
    guid.data4[i] = static_cast<std::uint8_t>(*byte);
  }
  return guid;
}

SafetyFlags ProcessSafetyFlags() {
  const ProcessState& process = ProcessState::Instance();
  return {process.IetCaller(), process.IetData()};
}

HResult GetInterfaceSafetyOptions(const Guid* riid, std::uint32_t* supportedOptions,
                                  std::uint32_t* enabledOptions, SafetyFlags flags) {
  // Checked before anything is written. A null riid needs no enabledOptions, since only
  // supportedOptions is filled then.
  if (!supportedOptions || (riid && !enabledOptions)) return E_POINTER;
  *supportedOptions = kSupportedSafetyOptions;
  if (!riid) return S_OK;
  switch (Classify(*riid)) {
    case SafetyInterface::Dispatch:
      *enabledOptions = flags.caller ? INTERFACESAFE_FOR_UNTRUSTED_CALLER : 0;
      return S_OK;
    case SafetyInterface::Persistence:
      *enabledOptions = flags.data ? INTERFACESAFE_FOR_UNTRUSTED_DATA : 0;
      return S_OK;
    case SafetyInterface::Other:
      break;
  }
  return E_NOINTERFACE;
}

HResult SetInterfaceSafetyOptions(const Guid* riid, std::uint32_t optionsSetMask,
                                  std::uint32_t enabledOptions, SafetyFlags flags) {
  if (!riid) return S_OK;
  // Options outside the mask drop out: mask 1 with options 3 asks for 1, which the dispatch
  // interface can accept. Mask 3 with options 3 asks for 3, which neither group accepts.
  std::uint32_t asked = optionsSetMask & enabledOptions;
  switch (Classify(*riid)) {
    case SafetyInterface::Dispatch:
      return asked == INTERFACESAFE_FOR_UNTRUSTED_CALLER && flags.caller ? S_OK : E_FAIL;
    case SafetyInterface::Persistence:
      return asked == INTERFACESAFE_FOR_UNTRUSTED_DATA && flags.data ? S_OK : E_FAIL;
    case SafetyInterface::Other:
      break;
  }
  return E_NOINTERFACE;
}

}  // namespace vkn
