// The rule set of a map control: which attributes units, weapons and the map carry, which gauges
// units have and how they are drawn, which run modes are allowed, and how targets are chosen.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "platform/gdi.h"

namespace pugi {
class xml_node;
}

namespace vkn {

// Bit values of AllowedModes.
enum RunModeBit : int { kRunModeRealTime = 1, kRunModeSequence = 2, kRunModeScripted = 4 };

// Event scripts travel with a configuration and are written back unchanged; nothing runs them.
enum class ConfigScript {
  NewMap,
  Fire,
  Impact,
  NewTurn,
  SelectAttacker,
  SelectTarget,
  Sequence,
  Run,
  Pause,
  Abort,
  Continue,
  UnitEliminated,
  UnitGaugeChange
};
inline constexpr int kConfigScriptCount = 13;
// Element names of the scripts, in the order they are written.
inline constexpr std::array<std::string_view, kConfigScriptCount> kConfigScriptSections = {
    "NewMap", "Fire",  "Impact", "NewTurn",  "SelectAttacker", "SelectTarget",   "Sequence",
    "Run",    "Pause", "Abort",  "Continue", "UnitEliminated", "UnitGaugeChange"};

inline constexpr char kConfigRootTag[] = "VornakConfig";
// Stored when a control has no configuration of its own.
inline constexpr char kEmptyConfigurationText[] = "<VornakConfig></VornakConfig>";
inline constexpr gdi::COLORREF kDefaultGaugeColor = 65280;  // green
// String ids of the Name and Description of a configuration text that gives none.
inline constexpr int kIdDefaultConfigName = 10204;
inline constexpr int kIdDefaultConfigDescription = 10205;

class Configuration {
 public:
  // --- Read by hosts. Indexes are 0-based; an index outside the list raises error 9.
  const std::string& Name() const { return rules_.name; }
  const std::string& Description() const { return rules_.description; }
  int AllowedModes() const { return rules_.allowedModes; }
  gdi::COLORREF GaugeBackColor() const { return rules_.gaugeBackColor; }
  bool AutoChooseTarget() const { return rules_.autoChooseTarget; }

  int UnitGauges() const { return rules_.gauges.Count(); }
  const std::string& UnitGaugeName(int index) const;
  const std::string& UnitGaugeTip(int index) const;
  gdi::COLORREF UnitGaugeColor(int index) const;

  int UnitAttributes() const { return rules_.unitAttributes.Count(); }
  const std::string& UnitAttributeName(int index) const;
  const std::string& UnitAttributeTip(int index) const;

  int WeaponAttributes() const { return rules_.weaponAttributes.Count(); }
  const std::string& WeaponAttributeName(int index) const;
  const std::string& WeaponAttributeTip(int index) const;

  int MapAttributes() const { return rules_.mapAttributes.Count(); }
  const std::string& MapAttributeName(int index) const;
  const std::string& MapAttributeTip(int index) const;

  // --- Written by the control, its readers and the configuration editor.
  void SetName(std::string name) { rules_.name = std::move(name); }
  void SetDescription(std::string text) { rules_.description = std::move(text); }
  void SetAllowedModes(int modes) { rules_.allowedModes = modes; }
  void SetGaugeBackColor(gdi::COLORREF color) { rules_.gaugeBackColor = color; }
  void SetAutoChooseTarget(bool on) { rules_.autoChooseTarget = on; }

  // Setting a count keeps the entries below it; new entries are empty (colour 0); a count of 0
  // or less empties the list.
  void SetUnitGauges(int count);
  void SetUnitGaugeName(int index, std::string name);
  void SetUnitGaugeTip(int index, std::string tip);
  void SetUnitGaugeColor(int index, gdi::COLORREF color);

  void SetUnitAttributes(int count) { rules_.unitAttributes.Resize(count); }
  void SetUnitAttributeName(int index, std::string name);
  void SetUnitAttributeTip(int index, std::string tip);

  void SetWeaponAttributes(int count) { rules_.weaponAttributes.Resize(count); }
  void SetWeaponAttributeName(int index, std::string name);
  void SetWeaponAttributeTip(int index, std::string tip);

  void SetMapAttributes(int count) { rules_.mapAttributes.Resize(count); }
  void SetMapAttributeName(int index, std::string name);
  void SetMapAttributeTip(int index, std::string tip);

  const std::string& Script(ConfigScript which) const;
  void SetScript(ConfigScript which, std::string text);

  // The configuration file last opened or saved.
  const std::string& ConfigPath() const { return configPath_; }
  void SetConfigPath(std::string path) { configPath_ = std::move(path); }
  // Set when the editor accepted a change; asked about when the control ends.
  bool ConfigModified() const { return configModified_; }
  void SetConfigModified(bool modified) { configModified_ = modified; }

  // The gauge colours as one array for MapState.GaugeColors; null when there are no gauges.
  // Valid until the gauge count changes or another configuration is read.
  gdi::COLORREF* GaugeColorAddress();
  const std::vector<gdi::COLORREF>& UnitGaugeColors() const { return rules_.gaugeColors; }

  // --- Text form.
  std::string ConfigToText() const;
  // Replaces the rule set (not ConfigPath or ConfigModified) by the one under root, taking the
  // default for every missing item; the root's tag name plays no part.
  void ConfigFromNode(const pugi::xml_node& root);
  // Parses text and reads its root element. A text that does not parse leaves this configuration
  // as it was and returns false with error describing the fault.
  bool ConfigFromText(std::string_view text, std::string* error);
  // The same for the text of a configuration file, which must also show some part of a
  // configuration (a root named VornakConfig will do): a map file or other XML is refused.
  bool ConfigFromFileText(std::string_view text, std::string* error);

 private:
  // Names and tips of one list, kept in step.
  class LabelList {
   public:
    int Count() const { return static_cast<int>(names_.size()); }
    void Resize(int count);
    const std::string& Name(int index) const;
    const std::string& Tip(int index) const;
    void SetName(int index, std::string name);
    void SetTip(int index, std::string tip);
    void Append(std::string name, std::string tip);

   private:
    std::vector<std::string> names_;
    std::vector<std::string> tips_;
  };

  // Everything a configuration text carries.
  struct Rules {
    std::string name;
    std::string description;
    int allowedModes = 0;
    gdi::COLORREF gaugeBackColor = 0;
    bool autoChooseTarget = false;
    LabelList gauges;
    std::vector<gdi::COLORREF> gaugeColors;  // contiguous: its address goes to the engine
    LabelList unitAttributes;
    LabelList weaponAttributes;
    LabelList mapAttributes;
    std::array<std::string, kConfigScriptCount> scripts;
  };

  Rules rules_;
  std::string configPath_;
  bool configModified_ = false;
};

// The rule set the host program starts with: two unit attributes, gauges HP and MP, two weapon
// and two map attributes, real time and sequence runs allowed.
Configuration StandardConfiguration();
// ConfigToText of StandardConfiguration(), the host form's stored "Configuration".
std::string StandardConfigurationText();

}  // namespace vkn
