/*
 * Tests a rule set, the Configuration, from its text form up to the dialogs that open and save it.
 * The first group reads texts with FromText and compares values, or writes them back with
 * ConfigToText and compares bytes with the fixtures. The second covers the lists and their index
 * checks. The file group adds a folder and a scripted prompt service, which must be told the
 * expected dialogs and boxes before the call that shows them. The fixture puts a small set of
 * language strings into the shared UiLanguage, since default names and messages come from there.
 */
#include "document/configuration.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include "base/errors.h"
#include "base/strings.h"
#include "base/text_encoding.h"
#include "document/configuration_file.h"
#include "platform/scripted_prompts.h"

namespace fs = std::filesystem;

namespace {

using vkn::ConfigScript;
using vkn::Configuration;

// The length keeps both zero bytes: 22 characters of label, a zero, 5 of pattern and a zero make
// 29. Without it the string would end after the label.
const std::string kFilter("Configurations (*.vkf)\0*.vkf\0", 29);

// The few texts these tests look for, as a language library would supply them.
const std::vector<std::pair<std::int32_t, std::string>>& Texts() {
  // Static, so the character pointers SetUp hands to the language library stay valid for the whole
  // run.
  static const std::vector<std::pair<std::int32_t, std::string>> texts = {
      {175, kFilter},
      {1238, "Loading the file."},
      {1239, "Open Configuration"},
      {1240, "Save Configuration"},
      {1244, "Could not read it."},
      {1245, "Could not write it."},
      {1409, "File:"},
      {1482, "Title"},
      {1483, "Description"},
      {1484, "Configuration Information"},
      {10204, "Unnamed Configuration"},
      {10205, "No description"},
  };
  return texts;
}

std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

void WriteFile(const fs::path& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

// A fixture that cannot be opened gives an empty string, so the comparison in the test fails
// rather than the reading.
std::string Fixture(const std::string& name) {
  return ReadFile(fs::path(VKN_TEST_DATA) / name);
}

// For texts that should be readable. A failure is recorded and the test goes on with whatever the
// configuration then holds.
Configuration FromText(const std::string& text) {
  Configuration config;
  std::string error;
  EXPECT_TRUE(config.ConfigFromText(text, &error)) << error;
  return config;
}

class ConfigurationTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::vector<VknlgString> strings;
    for (const auto& [id, text] : Texts()) {
      // The length is passed along because the dialog filter has zero bytes inside, where a plain
      // C string would end.
      strings.push_back({id, static_cast<std::int32_t>(text.size()), text.c_str()});
    }
    // Empty braces zero the fields that are not set below.
    VknlgResources resources{};
    resources.abiVersion = VKNLG_ABI_VERSION;
    resources.languageId = 1033;
    resources.stringCount = static_cast<std::int32_t>(strings.size());
    resources.strings = strings.data();
    std::string error;
    auto library = vkn::LanguageLibrary::FromResources(resources, nullptr, &error);
    // Without the library, tests that look for default names or message texts would fail for a
    // misleading reason.
    ASSERT_TRUE(library) << error;
    vkn::UiLanguage::Instance().SetLibrary(std::move(library));
  }
  // UiLanguage is one object for the whole process, so a library left in it would reach into the
  // next test.
  void TearDown() override { vkn::UiLanguage::Instance().Reset(); }
};

// --- Text format ---------------------------------------------------------------------------------

TEST_F(ConfigurationTest, StandardConfigurationWritesTheStandardText) {
  // ConfigToText ends without a line break while the file has one, so the comparison adds it.
  EXPECT_EQ(vkn::StandardConfigurationText() + "\r\n", Fixture("standard.vkf"));
}

// Files as the writer makes them come back byte for byte: escapes, CR LF inside a script, LF
// only inside another, blanks at the edges of a comment.
TEST_F(ConfigurationTest, TextReadAndWrittenBackIsIdentical) {
  for (const char* name : {"standard.vkf", "scripts.vkf"}) {
    const std::string text = Fixture(name);
    // Comparing the written text and not the values catches changes in order, escaping and blanks
    // too.
    EXPECT_EQ(FromText(text).ConfigToText() + "\r\n", text) << name;
  }
}

// A name made of a reference to no character is written as UTF-8 and reads back as written.
TEST_F(ConfigurationTest, AReferenceToNoCharacterIsWrittenAsUtf8AndReadsBack) {
  // 214748364713 is far above the last Unicode code point, 0x10FFFF, and 0xDFFF is half of a
  // surrogate pair, so neither number stands for a character.
  const std::string written =
      FromText(
          "<VornakConfig Name=\"a&#214748364713;b\"><UnitGauge Name=\"&#xDFFF;\"/>"
          "</VornakConfig>")
          .ConfigToText();
  EXPECT_TRUE(vkn::IsUtf8(written));
  // A second round must change nothing, or a file would drift with each save.
  EXPECT_EQ(FromText(written).ConfigToText(), written);
}

TEST_F(ConfigurationTest, EscapedValuesAndScriptsReadBackAsWritten) {
  const Configuration config = FromText(Fixture("scripts.vkf"));
  EXPECT_EQ(config.Name(), "Tom & \"Jerry\" <rules>");
  EXPECT_EQ(config.Description(), "First line\r\nsecond\tline");
  EXPECT_EQ(config.AllowedModes(), 7);
  // 8421504 is 0x808080, a middle grey: colours are written as decimal numbers.
  EXPECT_EQ(config.GaugeBackColor(), 8421504u);
  EXPECT_FALSE(config.AutoChooseTarget());
  ASSERT_EQ(config.UnitGauges(), 1);
  EXPECT_EQ(config.UnitGaugeName(0), "Shield <&>");
  EXPECT_EQ(config.UnitGaugeTip(0), "Tip with \"quotes\"");
  EXPECT_EQ(config.UnitGaugeColor(0), 255u);
  EXPECT_EQ(config.UnitAttributes(), 0);
  EXPECT_EQ(config.WeaponAttributes(), 0);
  ASSERT_EQ(config.MapAttributes(), 1);
  EXPECT_EQ(config.MapAttributeTip(0), "");
  // CR LF has to survive inside a script, although the XML standard has parsers turn it into a
  // bare LF.
  EXPECT_EQ(config.Script(ConfigScript::Fire),
            "Sub Fire(a, b)\r\n  If a < b And b > 0 Then Log \"x & y\"\r\nEnd Sub");
  EXPECT_EQ(config.Script(ConfigScript::Impact), "one line\nLF only");
  // Blanks at both ends belong to the script and are not trimmed.
  EXPECT_EQ(config.Script(ConfigScript::UnitGaugeChange), " padded ");
  EXPECT_EQ(config.Script(ConfigScript::NewMap), "");
}

TEST_F(ConfigurationTest, EmptyConfigurationTakesEveryDefault) {
  const Configuration config = FromText(vkn::kEmptyConfigurationText);
  EXPECT_EQ(config.UnitGauges(), 0);
  EXPECT_EQ(config.UnitAttributes(), 0);
  EXPECT_EQ(config.WeaponAttributes(), 0);
  EXPECT_EQ(config.MapAttributes(), 0);
  EXPECT_EQ(config.AllowedModes(), 0);
  EXPECT_EQ(config.GaugeBackColor(), 0u);
  EXPECT_TRUE(config.AutoChooseTarget());
  EXPECT_EQ(config.Name(), "Unnamed Configuration");
  EXPECT_EQ(config.Description(), "No description");
  for (int i = 0; i < vkn::kConfigScriptCount; ++i) {
    EXPECT_EQ(config.Script(static_cast<ConfigScript>(i)), "");
  }
  Configuration copy = config;
  // Without gauges there is no colour array to point to, so callers must expect null.
  EXPECT_EQ(copy.GaugeColorAddress(), nullptr);
}

TEST_F(ConfigurationTest, DefaultNamesAreEmptyWithoutLanguageLibrary) {
  // SetUp has put a library in place, so it is taken out again before reading. The defaults are
  // looked up there and come out empty without it.
  vkn::UiLanguage::Instance().UnloadLibrary();
  const Configuration config = FromText(vkn::kEmptyConfigurationText);
  EXPECT_EQ(config.Name(), "");
  EXPECT_EQ(config.Description(), "");
}

TEST_F(ConfigurationTest, PresentButEmptyNameIsKept) {
  // An attribute that is present but empty is a choice of the user; the default name stands in
  // just for an absent one.
  const Configuration config = FromText("<VornakConfig Name=\"\" Description=\"\"/>");
  EXPECT_EQ(config.Name(), "");
  EXPECT_EQ(config.Description(), "");
}

// Another root tag, a comment before the root, unknown elements and attributes, nested
// look-alikes, hexadecimal numbers, unreadable numbers, missing names, tips and colours.
TEST_F(ConfigurationTest, LenientFileGetsDefaultsAndIgnoresTheUnknown) {
  const Configuration config = FromText(Fixture("lenient.vkf"));
  EXPECT_EQ(config.Name(), "Lenient");
  EXPECT_EQ(config.Description(), "No description");
  EXPECT_EQ(config.AllowedModes(), 4);
  EXPECT_EQ(config.GaugeBackColor(), 0x00FF00FFu);
  EXPECT_FALSE(config.AutoChooseTarget());

  ASSERT_EQ(config.UnitAttributes(), 2);
  EXPECT_EQ(config.UnitAttributeName(0), "UnitAttrName0");
  EXPECT_EQ(config.UnitAttributeTip(0), "no name");
  EXPECT_EQ(config.UnitAttributeName(1), "Second");
  // Name and tip are filled in separately, so an element with a name can still get a default tip.
  EXPECT_EQ(config.UnitAttributeTip(1), "UnitAttrTip1");

  ASSERT_EQ(config.UnitGauges(), 3);
  EXPECT_EQ(config.UnitGaugeName(0), "UnitGaugeName0");
  EXPECT_EQ(config.UnitGaugeTip(0), "UnitGaugeTip0");
  // 65280 is 0x00FF00, the colour a gauge gets when none is given.
  EXPECT_EQ(config.UnitGaugeColor(0), 65280u);
  EXPECT_EQ(config.UnitGaugeName(1), "Stamina");
  EXPECT_EQ(config.UnitGaugeTip(1), "UnitGaugeTip1");
  EXPECT_EQ(config.UnitGaugeColor(1), 0xFF0000u);
  EXPECT_EQ(config.UnitGaugeColor(2), 65280u);  // "green" is no number

  ASSERT_EQ(config.WeaponAttributes(), 1);
  EXPECT_EQ(config.WeaponAttributeName(0), "WeaponAttrName0");
  EXPECT_EQ(config.WeaponAttributeTip(0), "WeaponAttrTip0");
  ASSERT_EQ(config.MapAttributes(), 1);
  EXPECT_EQ(config.MapAttributeName(0), "M");
  EXPECT_EQ(config.MapAttributeTip(0), "MapAttrTip0");

  // A script is taken from a comment that is the element's first child; with text in front of it
  // the script counts as empty.
  EXPECT_EQ(config.Script(ConfigScript::NewMap), "");  // first child is text
  EXPECT_EQ(config.Script(ConfigScript::Fire), "");
  EXPECT_EQ(config.Script(ConfigScript::Run), "run script");
}

TEST_F(ConfigurationTest, UnreadableBooleanAndNumbersTakeDefaults) {
  const Configuration config = FromText(
      "<VornakConfig AllowedRunModes=\"many\" GaugeBackColor=\"99999999999\" "
      "AutoChooseTarget=\"maybe\"/>");
  EXPECT_EQ(config.AllowedModes(), 0);
  EXPECT_EQ(config.GaugeBackColor(), 0u);
  EXPECT_TRUE(config.AutoChooseTarget());
}

TEST_F(ConfigurationTest, BooleanForms) {
  struct Case {
    const char* text;
    bool expected;
  };
  // Words work in capitals too, a number is true unless it is zero, and blanks around it are
  // ignored. "&H0" is a hexadecimal zero whose bare ampersand the reader has to let through.
  for (const Case& c : {Case{"TRUE", true}, Case{"false", false}, Case{"0", false},
                        Case{"-1", true}, Case{" 2 ", true}, Case{"&H0", false}}) {
    const std::string text =
        std::string("<VornakConfig AutoChooseTarget=\"") + c.text + "\"></VornakConfig>";
    EXPECT_EQ(FromText(text).AutoChooseTarget(), c.expected) << c.text;
  }
}

// A configuration of an older program in the Windows code page: its names come in as UTF-8.
TEST_F(ConfigurationTest, TextInTheWindowsCodePageIsReadAsSuch) {
  Configuration config = vkn::StandardConfiguration();
  std::string error;
  ASSERT_TRUE(config.ConfigFromText(
      "<VornakConfig Name=\"R\xE8gles\"><UnitGauge Name=\"Sant\xE9\" Tip=\"\x96\"/>"
      "</VornakConfig>",
      &error))
      << error;
  EXPECT_EQ(config.Name(), "R\xC3\xA8gles");
  EXPECT_EQ(config.UnitGaugeName(0), "Sant\xC3\xA9");
  EXPECT_EQ(config.UnitGaugeTip(0), "\xE2\x80\x93");
}

TEST_F(ConfigurationTest, ReadingReplacesListsButKeepsPathAndModifiedFlag) {
  Configuration config = vkn::StandardConfiguration();
  // Path and modified flag are not part of the text, so reading has no values for them and must
  // leave both alone.
  config.SetConfigPath("/some/file.vkf");
  config.SetConfigModified(true);
  config.SetScript(ConfigScript::Abort, "old script");
  std::string error;
  ASSERT_TRUE(
      config.ConfigFromText("<VornakConfig><UnitGauge Name=\"Only\"/></VornakConfig>", &error));
  EXPECT_EQ(config.UnitGauges(), 1);
  EXPECT_EQ(config.UnitAttributes(), 0);
  EXPECT_EQ(config.WeaponAttributes(), 0);
  EXPECT_EQ(config.MapAttributes(), 0);
  // A section the new text lacks clears the old script; texts replace each other and are not
  // merged.
  EXPECT_EQ(config.Script(ConfigScript::Abort), "");
  EXPECT_EQ(config.ConfigPath(), "/some/file.vkf");
  EXPECT_TRUE(config.ConfigModified());
}

TEST_F(ConfigurationTest, TextThatDoesNotParseKeepsThePreviousConfiguration) {
  // Nothing, blanks, plain words, an unfinished tag, a wrong closing tag, an attribute value
  // without quotes, and a broken file.
  for (const std::string& bad :
       {std::string(), std::string("   "), std::string("not xml at all"),
        std::string("<VornakConfig"), std::string("<VornakConfig></Other>"),
        std::string("<VornakConfig><UnitAttr Name=a/></VornakConfig>"), Fixture("broken.vkf")}) {
    // A fresh standard configuration for each text, so a change made by one bad text cannot hide
    // in the next round.
    Configuration config = vkn::StandardConfiguration();
    std::string error;
    EXPECT_FALSE(config.ConfigFromText(bad, &error)) << bad;
    EXPECT_FALSE(error.empty()) << bad;
    // Reading is all or nothing: parts understood before the error must not show.
    EXPECT_EQ(config.ConfigToText(), vkn::StandardConfigurationText()) << bad;
  }
}

TEST_F(ConfigurationTest, ParseErrorNamesTheLine) {
  Configuration config;
  std::string error;
  EXPECT_FALSE(config.ConfigFromText(Fixture("broken.vkf"), &error));
  EXPECT_NE(error.find("line 4"), std::string::npos) << error;
}

TEST_F(ConfigurationTest, OneMoreUnitAttributeAddsExactlyOneLine) {
  Configuration config = vkn::StandardConfiguration();
  // The standard rules have two unit attributes, so growing to three adds an empty one at index 2.
  config.SetUnitAttributes(3);
  config.SetUnitAttributeName(2, "Speed");
  config.SetUnitAttributeTip(2, "Cells per turn");
  std::string expected = vkn::StandardConfigurationText();
  const std::string after = "<UnitAttr Name=\"Skill1\" Tip=\"Any relevant skill\" />\r\n";
  // The new line belongs right after the last existing attribute, as elements are written in list
  // order.
  expected.insert(expected.find(after) + after.size(),
                  "<UnitAttr Name=\"Speed\" Tip=\"Cells per turn\" />\r\n");
  EXPECT_EQ(config.ConfigToText(), expected);
}

TEST_F(ConfigurationTest, NoScriptsWriteNoScriptElements) {
  const std::string text = vkn::StandardConfigurationText();
  for (std::string_view section : vkn::kConfigScriptSections) {
    // An empty script leaves out its element entirely rather than writing an empty pair of tags.
    EXPECT_EQ(text.find("<" + std::string(section) + ">"), std::string::npos) << section;
  }
  EXPECT_EQ(text.find("<!--"), std::string::npos);
}

TEST_F(ConfigurationTest, ScriptsAreWrittenInSectionOrderEachInOneComment) {
  Configuration config;
  // Set from last to first, so the order found in the text must come from the section table and
  // not from the calls.
  for (int i = vkn::kConfigScriptCount - 1; i >= 0; --i) {
    config.SetScript(static_cast<ConfigScript>(i), "s" + std::to_string(i) + "\r\nline 2");
  }
  const std::string text = config.ConfigToText();
  size_t previous = 0;
  for (int i = 0; i < vkn::kConfigScriptCount; ++i) {
    const std::string tag(vkn::kConfigScriptSections[static_cast<size_t>(i)]);
    const std::string line =
        "<" + tag + "><!--s" + std::to_string(i) + "\r\nline 2--></" + tag + ">\r\n";
    const size_t at = text.find(line);
    ASSERT_NE(at, std::string::npos) << tag;
    // Each section must start behind the one before it. The first passes against 0 because the
    // root tag stands in front.
    EXPECT_GT(at, previous) << tag;
    previous = at;
  }
  // These 18 characters are ">", CR LF and the 15 of the closing root tag, so nothing follows the
  // last script but the end.
  EXPECT_EQ(text.substr(text.size() - 18), ">\r\n</VornakConfig>");
  const Configuration back = FromText(text);
  for (int i = 0; i < vkn::kConfigScriptCount; ++i) {
    EXPECT_EQ(back.Script(static_cast<ConfigScript>(i)),
              config.Script(static_cast<ConfigScript>(i)));
  }
}

// A script that would end its comment early must not make the whole text unreadable.
TEST_F(ConfigurationTest, ScriptHoldingCommentEndKeepsTextReadable) {
  Configuration config = vkn::StandardConfiguration();
  // XML ends a comment at the first "-->", so this script written as it is would spill " b-->"
  // into the document.
  config.SetScript(ConfigScript::Fire, "a --> b");
  const Configuration back = FromText(config.ConfigToText());
  EXPECT_EQ(back.UnitGauges(), 2);
  EXPECT_EQ(back.MapAttributes(), 2);
  // The script itself need not come back exactly; what counts is that its start and all the lists
  // do.
  EXPECT_NE(back.Script(ConfigScript::Fire).find("a --"), std::string::npos);
}

TEST_F(ConfigurationTest, AwkwardTextsSurviveWriteAndRead) {
  for (const std::string& value :
       {std::string("say \"hi\""), std::string("R&D &amp; more"), std::string("a<b>c"),
        std::string("two\r\nlines"), std::string("lf\nonly"), std::string("\ttabbed "),
        std::string("  edges  "), std::string("]]> and <!-- -->"), std::string("'single'"),
        std::string("\xC3\x84rger \xE2\x9C\x93"), std::string()}) {
    Configuration config;
    config.SetName(value);
    config.SetDescription(value);
    config.SetUnitGauges(1);
    config.SetUnitGaugeName(0, value);
    config.SetUnitGaugeTip(0, value);
    config.SetWeaponAttributes(1);
    config.SetWeaponAttributeName(0, value);
    const Configuration back = FromText(config.ConfigToText());
    EXPECT_EQ(back.Name(), value);
    EXPECT_EQ(back.Description(), value);
    EXPECT_EQ(back.UnitGaugeName(0), value);
    EXPECT_EQ(back.UnitGaugeTip(0), value);
    EXPECT_EQ(back.WeaponAttributeName(0), value);
  }
}

TEST_F(ConfigurationTest, ColoursOfEveryBitPatternSurvive) {
  Configuration config;
  // Values with the top bit set would come out negative if they passed through a signed 32-bit
  // number on the way.
  config.SetGaugeBackColor(0xFFFFFFFFu);
  config.SetUnitGauges(3);
  config.SetUnitGaugeColor(0, 0);
  config.SetUnitGaugeColor(1, 0x00FFFFFFu);
  config.SetUnitGaugeColor(2, 0x80000000u);
  const Configuration back = FromText(config.ConfigToText());
  EXPECT_EQ(back.GaugeBackColor(), 0xFFFFFFFFu);
  EXPECT_EQ(back.UnitGaugeColors(), config.UnitGaugeColors());
}

// --- Data model ----------------------------------------------------------------------------------

TEST_F(ConfigurationTest, CountsResizeNamesTipsAndColoursTogether) {
  Configuration config = vkn::StandardConfiguration();
  config.SetUnitGauges(3);
  // Growing keeps the existing entries; the new one starts with an empty name, an empty tip and
  // colour 0.
  EXPECT_EQ(config.UnitGaugeName(1), "MP");
  EXPECT_EQ(config.UnitGaugeName(2), "");
  EXPECT_EQ(config.UnitGaugeTip(2), "");
  EXPECT_EQ(config.UnitGaugeColor(2), 0u);
  config.SetUnitGauges(1);
  EXPECT_EQ(config.UnitGauges(), 1);
  EXPECT_EQ(config.UnitGaugeName(0), "HP");
  // Name, tip and colour of a gauge share one index, so shrinking must cut the colours along with
  // the names.
  EXPECT_EQ(config.UnitGaugeColors().size(), 1u);
  // A negative count is taken as 0 and not refused.
  config.SetUnitGauges(-4);
  EXPECT_EQ(config.UnitGauges(), 0);
  EXPECT_EQ(config.GaugeColorAddress(), nullptr);

  config.SetMapAttributes(0);
  EXPECT_EQ(config.MapAttributes(), 0);
  config.SetWeaponAttributes(1);
  EXPECT_EQ(config.WeaponAttributeName(0), "Damage");
}

TEST_F(ConfigurationTest, GaugeColorAddressIsTheContiguousColourArray) {
  Configuration config = vkn::StandardConfiguration();
  const gdi::COLORREF* colours = config.GaugeColorAddress();
  ASSERT_NE(colours, nullptr);
  EXPECT_EQ(colours[0], 65280u);
  // 65280 is 0x00FF00 and 16744576 is 0xFF8080, the colours of the two standard gauges.
  EXPECT_EQ(colours[1], 16744576u);
  config.SetUnitGaugeColor(1, 42);
  // The address is fetched again after the change, so the test does not rely on an older pointer
  // staying valid.
  EXPECT_EQ(config.GaugeColorAddress()[1], 42u);
}

TEST_F(ConfigurationTest, IndexOutsideTheListIsError9) {
  Configuration config = vkn::StandardConfiguration();
  // One call for each accessor, all taking an index, so the loop below can try the same good and
  // bad values on them.
  const std::vector<std::function<void(int)>> accessors = {
      [&](int i) { config.UnitGaugeName(i); },
      [&](int i) { config.UnitGaugeTip(i); },
      [&](int i) { config.UnitGaugeColor(i); },
      [&](int i) { config.UnitAttributeName(i); },
      [&](int i) { config.UnitAttributeTip(i); },
      [&](int i) { config.WeaponAttributeName(i); },
      [&](int i) { config.WeaponAttributeTip(i); },
      [&](int i) { config.MapAttributeName(i); },
      [&](int i) { config.MapAttributeTip(i); },
      [&](int i) { config.SetUnitGaugeColor(i, 1); },
      [&](int i) { config.SetUnitAttributeName(i, "x"); },
      [&](int i) { config.SetMapAttributeTip(i, "x"); }};
  for (size_t n = 0; n < accessors.size(); ++n) {
    // Index 1 is the last valid one, because each standard list has two entries.
    EXPECT_NO_THROW(accessors[n](1)) << n;
    // Below the list, just past its end (2 equals the count) and far outside.
    for (int bad : {-1, 2, 1000}) {
      // Caught by hand because EXPECT_THROW checks the type of an error but not the number it
      // carries.
      try {
        accessors[n](bad);
        ADD_FAILURE() << "no error for accessor " << n << " index " << bad;
      } catch (const vkn::VknError& e) {
        EXPECT_EQ(e.Number(), vkn::kErrOutOfRange);
      }
    }
  }
}

// --- Files
// -----------------------------------------------------------------------------------------

class ConfigurationFileTest : public ConfigurationTest {
 protected:
  void SetUp() override {
    // Language strings come first, since the messages scripted in these tests are taken from them.
    // TearDown goes the opposite way.
    ConfigurationTest::SetUp();
    dir_ = fs::temp_directory_path() /
           ("vkn_config_" + std::to_string(::getpid()) + "_" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override {
    fs::remove_all(dir_);
    ConfigurationTest::TearDown();
  }

  fs::path dir_;
  // Whatever the scripted service complains of through this callback becomes a failure of the
  // running test.
  plat::ScriptedPromptService prompts_{[](const std::string& m) { ADD_FAILURE() << m; }};
};

TEST_F(ConfigurationFileTest, WriteConfigFileWritesTextAndOneLineBreak) {
  Configuration config = vkn::StandardConfiguration();
  const fs::path path = dir_ / "standard.vkf";
  // Old text in the file shows that the save replaces it and does not add to it.
  WriteFile(path, "an older, longer file that must be replaced completely");
  config.SetConfigPath(path.string());
  EXPECT_TRUE(vkn::WriteConfigFile(config, prompts_));
  EXPECT_EQ(ReadFile(path), Fixture("standard.vkf"));
}

TEST_F(ConfigurationFileTest, LoadConfigFileWithoutPathOrFileDoesNothing) {
  // Having no path and naming a file that is not there are both quiet: false, no change and no
  // message.
  for (const std::string& path : {std::string(), (dir_ / "missing.vkf").string()}) {
    Configuration config = vkn::StandardConfiguration();
    config.SetConfigPath(path);
    EXPECT_FALSE(vkn::LoadConfigFile(config, prompts_));
    EXPECT_EQ(config.ConfigToText(), vkn::StandardConfigurationText());
  }
  EXPECT_TRUE(prompts_.Shown().empty());
}

TEST_F(ConfigurationFileTest, LoadConfigFileReadsTheFile) {
  Configuration config;
  config.SetConfigPath((fs::path(VKN_TEST_DATA) / "scripts.vkf").string());
  EXPECT_TRUE(vkn::LoadConfigFile(config, prompts_));
  EXPECT_EQ(config.ConfigToText() + "\r\n", Fixture("scripts.vkf"));
}

TEST_F(ConfigurationFileTest, FileWithByteOrderMarkReads) {
  const fs::path path = dir_ / "bom.vkf";
  // Three bytes of the UTF-8 mark stand in front of the first tag and must not count as text
  // before the root.
  WriteFile(path, "\xEF\xBB\xBF" + Fixture("standard.vkf"));
  Configuration config;
  config.SetConfigPath(path.string());
  EXPECT_TRUE(vkn::LoadConfigFile(config, prompts_));
  EXPECT_EQ(config.ConfigToText(), vkn::StandardConfigurationText());
}

TEST_F(ConfigurationFileTest, BrokenFileIsReportedAndChangesNothing) {
  const std::string broken = (fs::path(VKN_TEST_DATA) / "broken.vkf").string();
  Configuration config = vkn::StandardConfiguration();
  config.SetConfigPath(broken);
  // Scripted before the call, because the box is answered while LoadConfigFile runs.
  prompts_.ExpectMessageBox("Could not read it.", plat::ID_OK);
  EXPECT_FALSE(vkn::LoadConfigFile(config, prompts_));
  EXPECT_EQ(config.ConfigToText(), vkn::StandardConfigurationText());
  ASSERT_EQ(prompts_.Shown().size(), 1u);
  EXPECT_NE(prompts_.Shown()[0].text.find("broken.vkf"), std::string::npos);
  // 0xF0 covers the icon bits of a message box style; the low four bits hold the choice of
  // buttons.
  EXPECT_EQ(prompts_.Shown()[0].style & 0xF0, plat::MB_ICONERROR);
}

// A map file parses, but holds nothing of a configuration: reading it would empty the rule set.
TEST_F(ConfigurationFileTest, AFileThatIsNoConfigurationIsReportedAndChangesNothing) {
  Configuration config = vkn::StandardConfiguration();
  config.SetConfigPath((fs::path(VKN_TEST_DATA) / "map_golden.vkm").string());
  prompts_.ExpectMessageBox("Could not read it.", plat::ID_OK);
  EXPECT_FALSE(vkn::LoadConfigFile(config, prompts_));
  EXPECT_EQ(config.ConfigToText(), vkn::StandardConfigurationText());
  ASSERT_EQ(prompts_.Shown().size(), 1u);
  // A different reason from a parse error: the text is well-formed, so the user needs to hear that
  // the wrong kind of file was chosen.
  EXPECT_NE(prompts_.Shown()[0].text.find("holds no configuration"), std::string::npos);
}

// One file text and whether it should be accepted; the name becomes the last part of the test's
// name.
struct FileTextCase {
  const char* name;
  const char* text;
  bool read;
};

// Joins the language fixture with a parameter, so a refused text finds its strings as in the other
// tests.
class ConfigurationFileTextTest : public ConfigurationTest,
                                  public ::testing::WithParamInterface<FileTextCase> {};

// Whatever its root is named, a file with any part of a configuration is one.
TEST_P(ConfigurationFileTextTest, AnyPartOfAConfigurationMakesAFileOne) {
  Configuration config = vkn::StandardConfiguration();
  std::string error;
  // ConfigFromFileText asks for more than well-formed XML: the text must also look like a
  // configuration.
  EXPECT_EQ(config.ConfigFromFileText(GetParam().text, &error), GetParam().read) << error;
  if (!GetParam().read) {
    EXPECT_EQ(config.ConfigToText(), vkn::StandardConfigurationText());
  }
}

// A VornakConfig root is enough even when empty; another root needs a gauge, a Name or a script.
// The map-like case has a Description, which alone does not make a configuration.
INSTANTIATE_TEST_SUITE_P(
    Roots, ConfigurationFileTextTest,
    ::testing::Values(
        FileTextCase{"EmptyVornakConfig", "<VornakConfig></VornakConfig>", true},
        FileTextCase{"OtherRootWithAGauge", "<Rules><UnitGauge Name=\"HP\" /></Rules>", true},
        FileTextCase{"OtherRootWithName", "<Rules Name=\"Mine\" />", true},
        FileTextCase{"OtherRootWithAScript", "<Rules><Fire><!--x--></Fire></Rules>", true},
        FileTextCase{"MapLikeRoot",
                     "<VornakMap Description=\"d\"><Sequence>VKNMap1.NextTurn \"\"</Sequence>"
                     "</VornakMap>",
                     false},
        FileTextCase{"UnrelatedXml", "<html><body>hello</body></html>", false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ConfigurationFileTest, FailedWriteIsReportedAndLeavesWhatWasThere) {
  const fs::path path = dir_ / "in-the-way.vkf";
  // A folder under the target's name makes the save fail without needing special permissions.
  fs::create_directory(path);
  WriteFile(path / "keep.txt", "keep");
  Configuration config = vkn::StandardConfiguration();
  config.SetConfigPath(path.string());
  prompts_.ExpectMessageBox("Could not write it.", plat::ID_OK);
  EXPECT_FALSE(vkn::WriteConfigFile(config, prompts_));
  EXPECT_EQ(ReadFile(path / "keep.txt"), "keep");
  // One entry, the folder itself: no temporary file may stay beside it.
  EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()), 1);
}

// A full disk, as a file-size limit makes it: the save fails part way through, is reported, and
// the configuration file stays as it was, with nothing beside it.
TEST_F(ConfigurationFileTest, SaveStoppedByAFileSizeLimitKeepsTheOldFile) {
  const fs::path path = dir_ / "rules.vkf";
  WriteFile(path, Fixture("scripts.vkf"));
  Configuration config = vkn::StandardConfiguration();
  config.SetConfigPath(path.string());
  prompts_.ExpectMessageBox("Could not write it.", plat::ID_OK);
  struct rlimit saved;
  ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
  // With the signal ignored, the write past the limit returns an error and the process lives on.
  const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
  struct rlimit small = saved;
  // The standard text is longer than 100 bytes, so the write stops part way. Just the soft limit
  // changes, which can be raised again.
  small.rlim_cur = 100;
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
  // The result is kept and judged after limit and signal are restored, since a report written to a
  // file would meet the same limit.
  const bool written = vkn::WriteConfigFile(config, prompts_);
  ::setrlimit(RLIMIT_FSIZE, &saved);
  std::signal(SIGXFSZ, previousHandler);

  EXPECT_FALSE(written);
  EXPECT_EQ(ReadFile(path), Fixture("scripts.vkf"));
  ASSERT_EQ(prompts_.Shown().size(), 1u);
  EXPECT_NE(prompts_.Shown()[0].text.find("rules.vkf"), std::string::npos);
  EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()), 1);
}

// The other faults of a save: a file without write permission is refused, not replaced, and a
// file-size limit met with the signal as a shell leaves it fails with the system's reason instead
// of killing the program. The old file stays whole, with nothing beside it.
TEST_F(ConfigurationFileTest, SavesRefusedOrStoppedKeepTheOldFileAndSayWhy) {
  // One way for a save to fail, and the words the message must contain for it.
  struct Case {
    const char* file;
    bool readOnly;
    rlim_t sizeLimit;  // RLIM_INFINITY: as the test runs
    const char* reason;
  };
  for (const Case& c : {Case{"locked.vkf", true, RLIM_INFINITY, "read-only"},
                        Case{"limited.vkf", false, 100, "too large"}}) {
    // Each case starts with an empty folder, or the file of the first would upset the entry count
    // of the second.
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    const fs::path path = dir_ / c.file;
    WriteFile(path, Fixture("scripts.vkf"));
    if (c.readOnly) {
      fs::permissions(path, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    }
    Configuration config = vkn::StandardConfiguration();
    config.SetConfigPath(path.string());
    // The box is matched by the reason here, so it must name the cause and not just say that
    // writing failed.
    prompts_.ExpectMessageBox(c.reason, plat::ID_OK);
    struct rlimit saved;
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
    // Default handling would end the process at the limit, so a false result shows that the writer
    // dealt with the signal itself.
    const auto previousHandler = std::signal(SIGXFSZ, SIG_DFL);
    struct rlimit limited = saved;
    // RLIM_INFINITY is the largest value, so the read-only case keeps the limit it had, and the
    // other gets at most 100. The soft limit is never raised, which could exceed the hard one.
    limited.rlim_cur = std::min(c.sizeLimit, saved.rlim_cur);
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &limited), 0);
    const bool written = vkn::WriteConfigFile(config, prompts_);
    ::setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previousHandler);

    EXPECT_FALSE(written) << c.file;
    EXPECT_EQ(ReadFile(path), Fixture("scripts.vkf")) << c.file;
    // Guards the call of back() below, which is undefined on an empty list.
    ASSERT_FALSE(prompts_.Shown().empty());
    // Prompts pile up over both cases, so the newest one is at the back.
    EXPECT_NE(prompts_.Shown().back().text.find(c.file), std::string::npos)
        << prompts_.Shown().back().text;
    EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()), 1) << c.file;
  }
}

// A file of an older program in the Windows code page is read as such, as a map file is, and
// written back as UTF-8 that reads to the same rules.
TEST_F(ConfigurationFileTest, AFileInTheWindowsCodePageIsKeptAsUtf8) {
  const fs::path path = dir_ / "old.vkf";
  WriteFile(path,
            "<VornakConfig Name=\"R\xE8gles\" Description=\"caf\xE9\">"
            "<UnitGauge Name=\"Sant\xE9\" Tip=\"\x96\"/></VornakConfig>");
  Configuration config = vkn::StandardConfiguration();
  std::string error;
  // ReadConfigFile hands the reason back in a string and is given no prompt service, unlike
  // LoadConfigFile.
  ASSERT_TRUE(vkn::ReadConfigFile(config, path.string(), &error)) << error;
  EXPECT_EQ(config.Name(), "R\xC3\xA8gles");
  EXPECT_EQ(config.Description(), "caf\xC3\xA9");
  EXPECT_EQ(config.UnitGaugeName(0), "Sant\xC3\xA9");
  EXPECT_EQ(config.UnitGaugeTip(0), "\xE2\x80\x93");
  config.SetConfigPath(path.string());
  ASSERT_TRUE(vkn::WriteConfigFile(config, prompts_));
  const std::string written = ReadFile(path);
  EXPECT_TRUE(vkn::IsUtf8(written));
  Configuration again = vkn::StandardConfiguration();
  ASSERT_TRUE(vkn::ReadConfigFile(again, path.string(), &error)) << error;
  // Reading the UTF-8 file must not convert it a second time, which would garble each accented
  // letter.
  EXPECT_EQ(again.ConfigToText() + "\r\n", written);
}

TEST_F(ConfigurationFileTest, OpenConfigCancelledChangesNothing) {
  Configuration config = vkn::StandardConfiguration();
  config.SetConfigPath("/old.vkf");
  // An empty file name is how the scripted dialog says that the user cancelled.
  prompts_.ExpectFileDialog("Open Configuration", "");
  EXPECT_FALSE(vkn::OpenConfig(config, prompts_));
  EXPECT_EQ(config.ConfigPath(), "/old.vkf");
  EXPECT_EQ(config.ConfigToText(), vkn::StandardConfigurationText());
}

TEST_F(ConfigurationFileTest, OpenConfigLoadsTheChosenFile) {
  const std::string file = (fs::path(VKN_TEST_DATA) / "scripts.vkf").string();
  Configuration config = vkn::StandardConfiguration();
  // The dialog comes first, then the notice that the file is loading; Shown() below lists them in
  // that order.
  prompts_.ExpectFileDialog("Open Configuration", file).ExpectMessageBox("Loading", plat::ID_OK);
  EXPECT_TRUE(vkn::OpenConfig(config, prompts_));
  EXPECT_EQ(config.ConfigPath(), file);
  EXPECT_EQ(config.Name(), "Tom & \"Jerry\" <rules>");
  const plat::FileDialogRequest& request = prompts_.Shown().at(0).file;
  EXPECT_TRUE(request.open);
  // Comparing whole strings covers the zero bytes that separate label and pattern.
  EXPECT_EQ(request.filter, kFilter);
  EXPECT_EQ(request.defaultExtension, "vkf");
  EXPECT_EQ(request.proposedFile, "");
  EXPECT_EQ(prompts_.Shown().at(1).style & 0xF0, plat::MB_ICONINFORMATION);
}

TEST_F(ConfigurationFileTest, OpenConfigOfBrokenFileKeepsConfigurationAndPath) {
  Configuration config = vkn::StandardConfiguration();
  config.SetConfigPath("/old.vkf");
  // Three prompts in a row: the choice, the loading notice and the error.
  prompts_.ExpectFileDialog("Open Configuration", (fs::path(VKN_TEST_DATA) / "broken.vkf").string())
      .ExpectMessageBox("Loading", plat::ID_OK)
      .ExpectMessageBox("Could not read it.", plat::ID_OK);
  EXPECT_FALSE(vkn::OpenConfig(config, prompts_));
  // The chosen path counts once the file has been read. Kept after a failure, it would make the
  // next save write the old rules over the broken file.
  EXPECT_EQ(config.ConfigPath(), "/old.vkf");
  EXPECT_EQ(config.ConfigToText(), vkn::StandardConfigurationText());
}

TEST_F(ConfigurationFileTest, SaveWithoutExistingFileAlwaysAsks) {
  // With no path, or one whose file is gone, the dialog opens even though the caller passes false
  // for asking.
  for (const std::string& start : {std::string(), (dir_ / "gone.vkf").string()}) {
    const fs::path chosen = dir_ / "chosen.vkf";
    // Without this the second round would find the file of the first, and its contents would prove
    // nothing.
    fs::remove(chosen);
    Configuration config = vkn::StandardConfiguration();
    config.SetConfigPath(start);
    prompts_.ExpectFileDialog("Save Configuration", chosen.string());
    EXPECT_TRUE(vkn::SaveConfig(config, false, prompts_));
    EXPECT_EQ(config.ConfigPath(), chosen.string());
    EXPECT_EQ(ReadFile(chosen), Fixture("standard.vkf"));
    // The same kind of request serves opening and saving; false here marks a save dialog.
    EXPECT_FALSE(prompts_.Shown().back().file.open);
    EXPECT_EQ(prompts_.Shown().back().file.defaultExtension, "vkf");
  }
}

TEST_F(ConfigurationFileTest, SaveToExistingFileWithoutAskingWritesAtOnce) {
  const fs::path path = dir_ / "existing.vkf";
  WriteFile(path, "old");
  Configuration config = vkn::StandardConfiguration();
  config.SetConfigPath(path.string());
  EXPECT_TRUE(vkn::SaveConfig(config, false, prompts_));
  EXPECT_EQ(ReadFile(path), Fixture("standard.vkf"));
  // An existing file and no wish to ask: no dialog was scripted and none may appear.
  EXPECT_TRUE(prompts_.Shown().empty());
}

TEST_F(ConfigurationFileTest, SaveCancelledWritesNothing) {
  const fs::path path = dir_ / "existing.vkf";
  WriteFile(path, "old");
  Configuration config = vkn::StandardConfiguration();
  config.SetConfigPath(path.string());
  prompts_.ExpectFileDialog("Save Configuration", "");
  // Passing true asks even though the file exists, which is how a copy under another name is made.
  EXPECT_FALSE(vkn::SaveConfig(config, true, prompts_));
  EXPECT_EQ(ReadFile(path), "old");
  EXPECT_EQ(config.ConfigPath(), path.string());
}

TEST_F(ConfigurationFileTest, FailedSaveKeepsThePreviousPath) {
  const fs::path old = dir_ / "old.vkf";
  WriteFile(old, "old");
  // A folder as the chosen target passes the dialog and then fails in the write.
  const fs::path blocked = dir_ / "blocked.vkf";
  fs::create_directory(blocked);
  Configuration config = vkn::StandardConfiguration();
  config.SetConfigPath(old.string());
  prompts_.ExpectFileDialog("Save Configuration", blocked.string())
      .ExpectMessageBox("Could not write it.", plat::ID_OK);
  EXPECT_FALSE(vkn::SaveConfig(config, true, prompts_));
  // The path moves to the new file after a successful write, so a failed save leaves later ones
  // going to the old file.
  EXPECT_EQ(config.ConfigPath(), old.string());
  EXPECT_EQ(ReadFile(old), "old");
}

TEST_F(ConfigurationFileTest, InfoBoxListsNameDescriptionAndFile) {
  Configuration config;
  config.SetName("Rules");
  config.SetDescription("Two\nlines");
  config.SetConfigPath("/maps/rules.vkf");
  // Sixty underscores draw the line between the description and the file.
  const std::string rule(60, '_');
  EXPECT_EQ(vkn::ConfigInfoText(config),
            "Title: Rules\n\nDescription:\nTwo\nlines\n\n" + rule + "\n\nFile: /maps/rules.vkf");
  // Empty parts go together with their labels, so a bare configuration leaves nothing but the line
  // and its two breaks.
  EXPECT_EQ(vkn::ConfigInfoText(Configuration()), rule + "\n\n");

  prompts_.ExpectMessageBox("Title: Rules", plat::ID_OK);
  vkn::ShowConfigInfo(config, prompts_);
  EXPECT_EQ(prompts_.Shown().at(0).title, "Configuration Information");
  EXPECT_EQ(prompts_.Shown().at(0).style & 0xF0, plat::MB_ICONINFORMATION);
}

}  // namespace
