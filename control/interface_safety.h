// The answers a map control gives to a container's scripting-safety queries (a web browser asks
// whether the control is safe for scripts and for initialisation from stored data). Interface
// identifiers are compared as their upper-case registry text.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace vkn {

struct Guid {
  std::uint32_t data1 = 0;
  std::uint16_t data2 = 0;
  std::uint16_t data3 = 0;
  std::uint8_t data4[8] = {};
};

// "{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}" with upper-case digits.
std::string GuidToRegistryText(const Guid& guid);
// The registry text, in either letter case, with or without the braces; nothing otherwise.
std::optional<Guid> GuidFromText(std::string_view text);

using HResult = std::int32_t;
inline constexpr HResult S_OK = 0;
inline constexpr HResult E_NOINTERFACE = static_cast<HResult>(0x80004002u);
inline constexpr HResult E_POINTER = static_cast<HResult>(0x80004003u);
inline constexpr HResult E_FAIL = static_cast<HResult>(0x80004005u);

// Option bits.
inline constexpr std::uint32_t INTERFACESAFE_FOR_UNTRUSTED_CALLER = 1;  // safe for scripting
inline constexpr std::uint32_t INTERFACESAFE_FOR_UNTRUSTED_DATA = 2;    // safe for initialisation
inline constexpr std::uint32_t kSupportedSafetyOptions =
    INTERFACESAFE_FOR_UNTRUSTED_CALLER | INTERFACESAFE_FOR_UNTRUSTED_DATA;

// The interfaces the answers are about.
inline constexpr char kIidDispatch[] = "{00020400-0000-0000-C000-000000000046}";
inline constexpr char kIidPersistStorage[] = "{0000010A-0000-0000-C000-000000000046}";
inline constexpr char kIidPersistStream[] = "{00000109-0000-0000-C000-000000000046}";
inline constexpr char kIidPersistPropertyBag[] = "{37D84F60-42CB-11CE-8135-00AA004BB851}";

// The two process-wide flags the answers depend on (settings "IET_Caller" and "IET_Data").
struct SafetyFlags {
  bool caller = false;  // declare the control safe for scripting
  bool data = true;     // declare it safe for initialisation from stored data
};
// The flags of the running process.
SafetyFlags ProcessSafetyFlags();

// supported := both options, also for a null riid, which sets nothing else. The dispatch
// interface reports the caller option when flags.caller is set, the persistence interfaces the
// data option when flags.data is set, 0 otherwise; other interfaces give E_NOINTERFACE. Null
// result pointers give E_POINTER and nothing is written.
HResult GetInterfaceSafetyOptions(const Guid* riid, std::uint32_t* supportedOptions,
                                  std::uint32_t* enabledOptions, SafetyFlags flags);
inline HResult GetInterfaceSafetyOptions(const Guid* riid, std::uint32_t* supportedOptions,
                                         std::uint32_t* enabledOptions) {
  return GetInterfaceSafetyOptions(riid, supportedOptions, enabledOptions, ProcessSafetyFlags());
}

// A null riid succeeds without effect. The dispatch interface accepts exactly the caller option
// (optionsSetMask AND enabledOptions = 1) while flags.caller is set, the persistence interfaces
// exactly the data option (= 2) while flags.data is set; anything else there is E_FAIL; other
// interfaces give E_NOINTERFACE.
HResult SetInterfaceSafetyOptions(const Guid* riid, std::uint32_t optionsSetMask,
                                  std::uint32_t enabledOptions, SafetyFlags flags);
inline HResult SetInterfaceSafetyOptions(const Guid* riid, std::uint32_t optionsSetMask,
                                         std::uint32_t enabledOptions) {
  return SetInterfaceSafetyOptions(riid, optionsSetMask, enabledOptions, ProcessSafetyFlags());
}

}  // namespace vkn
