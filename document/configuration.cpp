/*
 * Holds a rule set in memory and turns it into XML text and back. Reading parses the text into a
 * tree, builds a complete new rule set from the root element and only then swaps it in, so a text
 * that fails to parse changes nothing. File text passes an extra test that it looks like a
 * configuration before the swap. Indexed access goes through a range check that raises an error,
 * and gauge colours sit in a vector of their own that must stay as long as the gauge list. The end
 * of the file builds the default rule set with the same setters.
 */
#include "document/configuration.h"

#include <algorithm>
#include <pugixml.hpp>
#include <utility>

#include "base/errors.h"
#include "base/strings.h"
#include "base/text_encoding.h"
#include "base/xml_text.h"

namespace vkn {
namespace {

constexpr std::string_view kRootTag = kConfigRootTag;

// Neither end is clamped: with a count of 0 every index raises the error.
void CheckIndex(int index, int count) {
  if (index < 0 || index >= count) throw VknError(kErrOutOfRange, "Subscript out of range");
}

// <tag Name="..." Tip="..." /> and CR LF: one line per list entry.
std::string EntryLine(std::string_view tag, std::initializer_list<Attr> attrs) {
  std::string line = "<";
  line += tag;
  line += ' ';
  line += AttrList(attrs, 0, false);
  line += "/>";
  line += kCrLf;
  return line;
}

}  // namespace

// --- LabelList ---------------------------------------------------------------------------------

void Configuration::LabelList::Resize(int count) {
  // Negative counts become 0 before the cast; cast directly, -1 would turn into an enormous size.
  const auto size = static_cast<size_t>(count > 0 ? count : 0);
  // Both vectors take the same size because Count() looks at names_ alone and Tip() relies on it
  // for its range check.
  names_.resize(size);
  tips_.resize(size);
}

// The reference points into the list, so resizing or appending can invalidate it.
const std::string& Configuration::LabelList::Name(int index) const {
  CheckIndex(index, Count());
  return names_[static_cast<size_t>(index)];
}

const std::string& Configuration::LabelList::Tip(int index) const {
  CheckIndex(index, Count());
  return tips_[static_cast<size_t>(index)];
}

// Replaces an existing entry and never grows the list; the count has to be set first.
void Configuration::LabelList::SetName(int index, std::string name) {
  CheckIndex(index, Count());
  names_[static_cast<size_t>(index)] = std::move(name);
}

void Configuration::LabelList::SetTip(int index, std::string tip) {
  CheckIndex(index, Count());
  tips_[static_cast<size_t>(index)] = std::move(tip);
}

// The one way to grow the list by an entry, used while reading XML, where the number of elements
// isn't known beforehand.
void Configuration::LabelList::Append(std::string name, std::string tip) {
  names_.push_back(std::move(name));
  tips_.push_back(std::move(tip));
}

// --- Indexed members ---------------------------------------------------------------------------

const std::string& Configuration::UnitGaugeName(int index) const {
  return rules_.gauges.Name(index);
}
const std::string& Configuration::UnitGaugeTip(int index) const {
  return rules_.gauges.Tip(index);
}
gdi::COLORREF Configuration::UnitGaugeColor(int index) const {
  // Checked against the gauge count rather than the colour vector, which is sound only while both
  // have the same length.
  CheckIndex(index, UnitGauges());
  return rules_.gaugeColors[static_cast<size_t>(index)];
}
const std::string& Configuration::UnitAttributeName(int index) const {
  return rules_.unitAttributes.Name(index);
}
const std::string& Configuration::UnitAttributeTip(int index) const {
  return rules_.unitAttributes.Tip(index);
}
const std::string& Configuration::WeaponAttributeName(int index) const {
  return rules_.weaponAttributes.Name(index);
}
const std::string& Configuration::WeaponAttributeTip(int index) const {
  return rules_.weaponAttributes.Tip(index);
}
const std::string& Configuration::MapAttributeName(int index) const {
  return rules_.mapAttributes.Name(index);
}
const std::string& Configuration::MapAttributeTip(int index) const {
  return rules_.mapAttributes.Tip(index);
}

// Takes the colour count from the list after resizing, so the clamping applies to both: -3 leaves
// no gauges and no colours.
void Configuration::SetUnitGauges(int count) {
  rules_.gauges.Resize(count);
  rules_.gaugeColors.resize(static_cast<size_t>(rules_.gauges.Count()));
}
void Configuration::SetUnitGaugeName(int index, std::string name) {
  rules_.gauges.SetName(index, std::move(name));
}
void Configuration::SetUnitGaugeTip(int index, std::string tip) {
  rules_.gauges.SetTip(index, std::move(tip));
}
void Configuration::SetUnitGaugeColor(int index, gdi::COLORREF color) {
  CheckIndex(index, UnitGauges());
  rules_.gaugeColors[static_cast<size_t>(index)] = color;
}
void Configuration::SetUnitAttributeName(int index, std::string name) {
  rules_.unitAttributes.SetName(index, std::move(name));
}
void Configuration::SetUnitAttributeTip(int index, std::string tip) {
  rules_.unitAttributes.SetTip(index, std::move(tip));
}
void Configuration::SetWeaponAttributeName(int index, std::string name) {
  rules_.weaponAttributes.SetName(index, std::move(name));
}
void Configuration::SetWeaponAttributeTip(int index, std::string tip) {
  rules_.weaponAttributes.SetTip(index, std::move(tip));
}
void Configuration::SetMapAttributeName(int index, std::string name) {
  rules_.mapAttributes.SetName(index, std::move(name));
}
void Configuration::SetMapAttributeTip(int index, std::string tip) {
  rules_.mapAttributes.SetTip(index, std::move(tip));
}

// No range check: the thirteen enumerators run from 0 to 12 and match the array. A number cast to
// ConfigScript from elsewhere must be within that range.
const std::string& Configuration::Script(ConfigScript which) const {
  return rules_.scripts[static_cast<size_t>(which)];
}
void Configuration::SetScript(ConfigScript which, std::string text) {
  rules_.scripts[static_cast<size_t>(which)] = std::move(text);
}

// --- Text form -----------------------------------------------------------------------------------

std::string Configuration::ConfigToText() const {
  const Rules& r = rules_;
  // The start tag is left open here; the attributes follow, and the separate ">" line closes it.
  std::string text = IndentLine(std::string("<") + std::string(kRootTag));
  text += AttrList({{"Name", r.name},
                    {"Description", r.description},
                    {"AllowedRunModes", r.allowedModes},
                    {"GaugeBackColor", r.gaugeBackColor},
                    {"AutoChooseTarget", r.autoChooseTarget ? "True" : "False"}});
  text += IndentLine(">");
  for (int i = 0; i < r.unitAttributes.Count(); ++i) {
    text += EntryLine("UnitAttr",
                      {{"Name", r.unitAttributes.Name(i)}, {"Tip", r.unitAttributes.Tip(i)}});
  }
  // Reads the colour by the gauge's index, so it depends on SetUnitGauges and ConfigFromNode
  // keeping the two in step.
  for (int i = 0; i < r.gauges.Count(); ++i) {
    text += EntryLine("UnitGauge", {{"Name", r.gauges.Name(i)},
                                    {"Tip", r.gauges.Tip(i)},
                                    {"Color", r.gaugeColors[static_cast<size_t>(i)]}});
  }
  for (int i = 0; i < r.weaponAttributes.Count(); ++i) {
    text += EntryLine("WeaponAttr",
                      {{"Name", r.weaponAttributes.Name(i)}, {"Tip", r.weaponAttributes.Tip(i)}});
  }
  for (int i = 0; i < r.mapAttributes.Count(); ++i) {
    text +=
        EntryLine("MapAttr", {{"Name", r.mapAttributes.Name(i)}, {"Tip", r.mapAttributes.Tip(i)}});
  }
  // Each script is stored as an XML comment inside an element named after its event, the form
  // ConfigFromNode reads back. The enum and kConfigScriptSections must therefore keep the same
  // order.
  for (int i = 0; i < kConfigScriptCount; ++i) {
    text += CommentElement(kConfigScriptSections[static_cast<size_t>(i)],
                           r.scripts[static_cast<size_t>(i)]);
  }
  text += "</";
  text += kRootTag;
  text += '>';
  return text;
}

// Fills a local rule set and moves it into place at the end, so an exception halfway leaves the
// present rules whole.
void Configuration::ConfigFromNode(const pugi::xml_node& root) {
  Rules r;
  // Every list holds exactly the elements found; a missing name or tip is numbered by position.
  const auto readList = [&root](const char* tag, const std::string& stem, LabelList& list,
                                const auto& onEntry) {
    // The index counts every element of the tag, named or not: if only the third UnitAttr lacks a
    // name, it becomes "UnitAttrName2".
    int index = 0;
    for (pugi::xml_node node : root.children(tag)) {
      const std::string number = std::to_string(index++);
      list.Append(GetAttr(node, "Name", stem + "Name" + number),
                  GetAttr(node, "Tip", stem + "Tip" + number));
      // Runs once for each appended entry, which is how a gauge gets exactly one colour even when
      // its Color is missing.
      onEntry(node);
    }
  };
  const auto nothing = [](const pugi::xml_node&) {};
  readList("UnitAttr", "UnitAttr", r.unitAttributes, nothing);
  readList("UnitGauge", "UnitGauge", r.gauges, [&r](const pugi::xml_node& node) {
    r.gaugeColors.push_back(GetAttr(node, "Color", kDefaultGaugeColor));
  });
  readList("WeaponAttr", "WeaponAttr", r.weaponAttributes, nothing);
  readList("MapAttr", "MapAttr", r.mapAttributes, nothing);

  // Tests for presence, not content: Name="" stays empty, and only an absent attribute takes the
  // default string. Description works the same way.
  r.name = root.attribute("Name") ? GetAttr(root, "Name", "") : LoadString(kIdDefaultConfigName);
  r.description = root.attribute("Description") ? GetAttr(root, "Description", "")
                                                : LoadString(kIdDefaultConfigDescription);
  r.allowedModes = GetAttr(root, "AllowedRunModes", std::int32_t{0});
  r.gaugeBackColor = GetAttr(root, "GaugeBackColor", gdi::COLORREF{0});
  // An absent attribute reads as true, although a newly made Rules holds false.
  r.autoChooseTarget = GetAttr(root, "AutoChooseTarget", true);
  for (int i = 0; i < kConfigScriptCount; ++i) {
    r.scripts[static_cast<size_t>(i)] =
        GetChildComment(root, kConfigScriptSections[static_cast<size_t>(i)]);
  }
  rules_ = std::move(r);
}

namespace {

// Texts of older programs may be in the Windows code page: the stored property and a file alike
// are kept as UTF-8, as a map file is, so that what is written back is UTF-8 too.
bool ParseConfigText(pugi::xml_document& doc, std::string_view text, std::string* error) {
  // Declared outside the if because text becomes a view into it and is still used by the parser
  // and the error message below.
  std::string converted;
  if (!IsUtf8(text)) {
    converted = Utf8FromWindows1252(text);
    text = converted;
  }
  // The encoding is fixed because the bytes are UTF-8 by now; an XML declaration naming the older
  // code page must not cause a second conversion.
  const pugi::xml_parse_result result =
      doc.load_buffer(text.data(), text.size(), kXmlParseOptions, pugi::encoding_utf8);
  if (!result) {
    // Callers may pass null when they don't need the message. It is worked out on the converted
    // text, the same bytes the parser saw.
    if (error) *error = XmlParseErrorText(result, text);
    return false;
  }
  KeepTreeUtf8(doc, text);
  return true;
}

}  // namespace

// Accepts any well-formed document. One without configuration items resets the rules to defaults
// and empties the lists, so text from a file of unknown kind belongs in ConfigFromFileText.
bool Configuration::ConfigFromText(std::string_view text, std::string* error) {
  pugi::xml_document doc;
  if (!ParseConfigText(doc, text, error)) return false;
  ConfigFromNode(doc.document_element());
  return true;
}

namespace {

// Any part of a configuration shows a file is one, whatever its root's tag. A document with none
// of them (a map file, say, which has a description and a sequence of its own) is not: read as a
// configuration it would empty every list of the rule set.
bool HoldsConfiguration(const pugi::xml_node& root) {
  if (std::string_view(root.name()) == kConfigRootTag) return true;
  // Description is left out on purpose, since finding it proves nothing. A single attribute from
  // this list is enough, even with an empty value.
  for (const char* name : {"Name", "AllowedRunModes", "GaugeBackColor", "AutoChooseTarget"}) {
    if (root.attribute(name)) return true;
  }
  for (const char* tag : {"UnitAttr", "UnitGauge", "WeaponAttr", "MapAttr"}) {
    if (root.child(tag)) return true;
  }
  for (std::string_view section : kConfigScriptSections) {
    // The copy supplies the terminating zero that child() needs and a string_view doesn't promise.
    const pugi::xml_node script = root.child(std::string(section).c_str());
    // An element with a script's name counts only if its first child is a comment, so a map's own
    // sequence element holding other content doesn't pass.
    if (script && script.first_child().type() == pugi::node_comment) return true;
  }
  return false;
}

}  // namespace

bool Configuration::ConfigFromFileText(std::string_view text, std::string* error) {
  pugi::xml_document doc;
  if (!ParseConfigText(doc, text, error)) return false;
  // Must come before ConfigFromNode, which would replace the rules whatever the document holds.
  if (!HoldsConfiguration(doc.document_element())) {
    if (error) *error = "it holds no configuration.";
    return false;
  }
  ConfigFromNode(doc.document_element());
  return true;
}

// Tests for empty explicitly because data() of an empty vector may be non-null. The pointer is
// writable, and changes through it go straight into the rules.
gdi::COLORREF* Configuration::GaugeColorAddress() {
  return rules_.gaugeColors.empty() ? nullptr : rules_.gaugeColors.data();
}

}  // namespace vkn

namespace vkn {

// Each count is set before its entries, since the setters raise an error for an index beyond the
// list. The description and scripts are not set and stay empty.
Configuration StandardConfiguration() {
  Configuration config;
  config.SetName("Default Configuration");
  // The two bits combine to 3; scripted runs, bit 4, stay off.
  config.SetAllowedModes(kRunModeRealTime | kRunModeSequence);
  config.SetGaugeBackColor(0);
  config.SetAutoChooseTarget(true);

  config.SetUnitAttributes(2);
  config.SetUnitAttributeName(0, "Armor");
  config.SetUnitAttributeTip(0, "Protection against damage from the enemy");
  config.SetUnitAttributeName(1, "Skill1");
  config.SetUnitAttributeTip(1, "Any relevant skill");

  // Also creates the colours, both 0 (black) at first, so each gauge needs its colour set below.
  config.SetUnitGauges(2);
  config.SetUnitGaugeName(0, "HP");
  config.SetUnitGaugeTip(0, "Unit Health Points");
  config.SetUnitGaugeColor(0, kDefaultGaugeColor);
  config.SetUnitGaugeName(1, "MP");
  config.SetUnitGaugeTip(1, "Attribute Description");
  // A COLORREF keeps red in its lowest byte, so this light blue is stored as 0xFF8080.
  config.SetUnitGaugeColor(1, gdi::RGB(128, 128, 255));

  config.SetWeaponAttributes(2);
  config.SetWeaponAttributeName(0, "Damage");
  config.SetWeaponAttributeTip(0, "Amount to be subtracted from health points");
  config.SetWeaponAttributeName(1, "Fire Type");
  config.SetWeaponAttributeTip(1, "Any Fire Type");

  config.SetMapAttributes(2);
  config.SetMapAttributeName(0, "Variable1");
  config.SetMapAttributeTip(0, "Map-level variable");
  config.SetMapAttributeName(1, "Variable2");
  config.SetMapAttributeTip(1, "Map-level variable2");
  return config;
}

// Builds the rule set anew on each call, so the text follows any change made to the defaults
// above.
std::string StandardConfigurationText() {
  return StandardConfiguration().ConfigToText();
}

}  // namespace vkn
