// The settings store of application "Vornak": every key the system reads or writes, with its
// default, and typed access. Values are texts: numbers in decimal, booleans "-1" / "0", singles
// by SingleToText. A missing value, or one that does not convert to the type asked for, gives
// the reader's default.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/services.h"

namespace vkn {

inline constexpr std::string_view kSettingsApplication = "Vornak";

std::string ReadSetting(const plat::SettingsStore& store, std::string_view section,
                        std::string_view key, std::string_view fallback);
void WriteSetting(plat::SettingsStore& store, std::string_view section, std::string_view key,
                  std::string_view value);

std::int32_t ReadIntSetting(const plat::SettingsStore& store, std::string_view section,
                            std::string_view key, std::int32_t fallback);
bool ReadBoolSetting(const plat::SettingsStore& store, std::string_view section,
                     std::string_view key, bool fallback);
float ReadSingleSetting(const plat::SettingsStore& store, std::string_view section,
                        std::string_view key, float fallback);
void WriteIntSetting(plat::SettingsStore& store, std::string_view section, std::string_view key,
                     std::int32_t value);
void WriteBoolSetting(plat::SettingsStore& store, std::string_view section, std::string_view key,
                      bool value);
void WriteSingleSetting(plat::SettingsStore& store, std::string_view section, std::string_view key,
                        float value);

namespace settings {

enum class Type { Text, Int, Bool, Single };

// A key of the tables below. Layout keys have an empty section: they live in the section of the
// UI profile (InProfile). Indexed keys take a decimal suffix (Indexed): "GaugeTimerInterval" +
// gauge index, "Pane" + pane number.
struct Key {
  std::string_view section;
  std::string_view name;
  Type type;
  std::string_view defaultText;
};

inline constexpr std::string_view kSection = "Settings";

// "0" stands for the container's locale id (ReadLanguageId).
inline constexpr Key kLangId{kSection, "LangID", Type::Int, "0"};
inline constexpr Key kIetCaller{kSection, "IET_Caller", Type::Bool, "0"};
inline constexpr Key kIetData{kSection, "IET_Data", Type::Bool, "-1"};
inline constexpr Key kFont{kSection, "Font", Type::Text, "MS Shell Dlg 2"};
inline constexpr Key kFontSize{kSection, "FontSize", Type::Single, "8"};
inline constexpr Key kTimerInterval{kSection, "TimerInterval", Type::Int, "100"};
inline constexpr Key kUnitTimerInterval{kSection, "UnitTimerInterval", Type::Int, "100"};
inline constexpr Key kGaugeTimerInterval{kSection, "GaugeTimerInterval", Type::Int, "100"};
inline constexpr Key kShowDisabledUnits{kSection, "ShowDisabledUnits", Type::Int, "-1"};
inline constexpr Key kKeepUnits{kSection, "KeepUnits", Type::Bool, "0"};
inline constexpr Key kGaugeTimerEvents{kSection, "GaugeTimerEvents", Type::Bool, "0"};
inline constexpr Key kSleepLimit{kSection, "SleepLimit", Type::Int, "20000"};
inline constexpr Key kGaugeHeight{kSection, "GaugeHeight", Type::Int, "6"};
inline constexpr Key kGaugeTopSpacing{kSection, "GaugeTopSpacing", Type::Int, "8"};
inline constexpr Key kShowWalls{kSection, "ShowWalls", Type::Int, "0"};
// How many of the latest battle-log lines the editor keeps (the older ones are dropped).
inline constexpr Key kLogLines{kSection, "LogLines", Type::Int, "100000"};

inline constexpr Key kShowToolbar{"", "ShowToolbar", Type::Bool, "-1"};
inline constexpr Key kShowMenubar{"", "ShowMenubar", Type::Bool, "-1"};
inline constexpr Key kShowStatusbar{"", "ShowStatusbar", Type::Bool, "-1"};
inline constexpr Key kActionKeys{"", "ActionKeys", Type::Text, ""};
inline constexpr Key kDockSites{"", "DockSites", Type::Text, ""};
inline constexpr Key kPane{"", "Pane", Type::Text, ""};
// The main toolbar's own record of its customised arrangement.
inline constexpr Key kToolbar{"", "Toolbar", Type::Text, ""};

inline constexpr Key kAllKeys[] = {kLangId,
                                   kIetCaller,
                                   kIetData,
                                   kFont,
                                   kFontSize,
                                   kTimerInterval,
                                   kUnitTimerInterval,
                                   kGaugeTimerInterval,
                                   kShowDisabledUnits,
                                   kKeepUnits,
                                   kGaugeTimerEvents,
                                   kSleepLimit,
                                   kGaugeHeight,
                                   kGaugeTopSpacing,
                                   kShowWalls,
                                   kLogLines,
                                   kShowToolbar,
                                   kShowMenubar,
                                   kShowStatusbar,
                                   kActionKeys,
                                   kDockSites,
                                   kPane,
                                   kToolbar};

// One stored value: its section and name, and the default its readers take.
struct Slot {
  // Implicit: a key of the "Settings" section is its own slot.
  Slot(const Key& key) : section(key.section), name(key.name), defaultText(key.defaultText) {}
  std::string section;
  std::string name;
  std::string defaultText;
};

// The slot of a layout key in the section of a UI profile (9001-9004).
Slot InProfile(Slot slot, std::int32_t profile);
// The slot of an indexed key: its name followed by index in decimal.
Slot Indexed(Slot slot, std::int32_t index);

std::string ReadText(const plat::SettingsStore& store, const Slot& slot);
std::int32_t ReadInt(const plat::SettingsStore& store, const Slot& slot);
bool ReadBool(const plat::SettingsStore& store, const Slot& slot);
float ReadSingle(const plat::SettingsStore& store, const Slot& slot);
void WriteText(plat::SettingsStore& store, const Slot& slot, std::string_view value);
void WriteInt(plat::SettingsStore& store, const Slot& slot, std::int32_t value);
void WriteBool(plat::SettingsStore& store, const Slot& slot, bool value);
void WriteSingle(plat::SettingsStore& store, const Slot& slot, float value);

// "LangID", defaulting to the container's locale id (also when the value does not convert); a
// result of 0 or less, which is no locale id, gives 1033.
std::int32_t ReadLanguageId(const plat::SettingsStore& store, std::int32_t containerLocale);

}  // namespace settings
}  // namespace vkn
