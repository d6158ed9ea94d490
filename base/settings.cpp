/*
 * Typed reads and writes over a store that holds only texts. The typed readers fetch the stored
 * text through one lookup and convert it by the rules of text_number; the typed writers turn their
 * value into text and hand it to WriteSetting, so both directions agree on the form. The functions
 * in namespace settings put slots on top: InProfile and Indexed shape a copy of a slot, whose
 * section, name and default then go to the plain functions. Nothing is cached here, so each read
 * asks the store.
 */
#include "base/settings.h"

#include "base/text_number.h"

namespace vkn {
namespace {

// No value means that the store has none, which differs from a stored empty text: ReadSetting
// returns an empty text as it is, while the numeric readers cannot convert it and take their
// fallback.
std::optional<std::string> Stored(const plat::SettingsStore& store, std::string_view section,
                                  std::string_view key) {
  return store.Read(std::string(kSettingsApplication), std::string(section), std::string(key));
}

}  // namespace

std::string ReadSetting(const plat::SettingsStore& store, std::string_view section,
                        std::string_view key, std::string_view fallback) {
  return Stored(store, section, key).value_or(std::string(fallback));
}

void WriteSetting(plat::SettingsStore& store, std::string_view section, std::string_view key,
                  std::string_view value) {
  store.Write(std::string(kSettingsApplication), std::string(section), std::string(key),
              std::string(value));
}

std::int32_t ReadIntSetting(const plat::SettingsStore& store, std::string_view section,
                            std::string_view key, std::int32_t fallback) {
  auto text = Stored(store, section, key);
  // A stored "12x" with fallback 100 gives 100, not 12.
  return text ? TextToIntOr(*text, fallback) : fallback;
}

bool ReadBoolSetting(const plat::SettingsStore& store, std::string_view section,
                     std::string_view key, bool fallback) {
  auto text = Stored(store, section, key);
  return text ? TextToBoolOr(*text, fallback) : fallback;
}

float ReadSingleSetting(const plat::SettingsStore& store, std::string_view section,
                        std::string_view key, float fallback) {
  auto text = Stored(store, section, key);
  return text ? TextToSingleOr(*text, fallback) : fallback;
}

void WriteIntSetting(plat::SettingsStore& store, std::string_view section, std::string_view key,
                     std::int32_t value) {
  WriteSetting(store, section, key, std::to_string(value));
}

void WriteBoolSetting(plat::SettingsStore& store, std::string_view section, std::string_view key,
                      bool value) {
  WriteSetting(store, section, key, BoolToText(value));
}

void WriteSingleSetting(plat::SettingsStore& store, std::string_view section, std::string_view key,
                        float value) {
  WriteSetting(store, section, key, SingleToText(value));
}

namespace settings {

Slot InProfile(Slot slot, std::int32_t profile) {
  slot.section = std::to_string(profile);
  return slot;
}

// Appends to whatever name it gets, so start from the bare key: kPane with 1 gives "Pane1", and
// that result with 2 gives "Pane12".
Slot Indexed(Slot slot, std::int32_t index) {
  slot.name += std::to_string(index);
  return slot;
}

std::string ReadText(const plat::SettingsStore& store, const Slot& slot) {
  return ReadSetting(store, slot.section, slot.name, slot.defaultText);
}

std::int32_t ReadInt(const plat::SettingsStore& store, const Slot& slot) {
  // The default is kept as text and converted by the same rule as a stored value; the 0 counts
  // only when that default is itself no number.
  return ReadIntSetting(store, slot.section, slot.name, TextToIntOr(slot.defaultText, 0));
}

bool ReadBool(const plat::SettingsStore& store, const Slot& slot) {
  return ReadBoolSetting(store, slot.section, slot.name, TextToBoolOr(slot.defaultText, false));
}

float ReadSingle(const plat::SettingsStore& store, const Slot& slot) {
  return ReadSingleSetting(store, slot.section, slot.name, TextToSingleOr(slot.defaultText, 0));
}

void WriteText(plat::SettingsStore& store, const Slot& slot, std::string_view value) {
  WriteSetting(store, slot.section, slot.name, value);
}

void WriteInt(plat::SettingsStore& store, const Slot& slot, std::int32_t value) {
  WriteIntSetting(store, slot.section, slot.name, value);
}

void WriteBool(plat::SettingsStore& store, const Slot& slot, bool value) {
  WriteBoolSetting(store, slot.section, slot.name, value);
}

void WriteSingle(plat::SettingsStore& store, const Slot& slot, float value) {
  WriteSingleSetting(store, slot.section, slot.name, value);
}

std::int32_t ReadLanguageId(const plat::SettingsStore& store, std::int32_t containerLocale) {
  // Passes containerLocale in place of the key's own default. With containerLocale 1031 a missing
  // value gives 1031, while a stored "0" does convert and ends at 1033.
  std::int32_t id = ReadIntSetting(store, kLangId.section, kLangId.name, containerLocale);
  return id > 0 ? id : 1033;
}

}  // namespace settings
}  // namespace vkn
