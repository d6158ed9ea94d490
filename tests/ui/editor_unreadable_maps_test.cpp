// The editor opening a map it cannot read (Ctrl+O): the message says why, naming the file, and the
// map that was open stays as it was.
#include <sys/stat.h>

#include <QTemporaryDir>
#include <fstream>
#include <functional>
#include <string>

#include "base/strings.h"
#include "control/vknmap.h"
#include "document/configuration.h"
#include "model/unit.h"
#include "model/units.h"
#include "tests/ui/editor_fixture.h"

namespace vkn::test {
namespace {

constexpr int kIdNotEnoughMemory = 189;
constexpr int kGround = 2;

struct UnreadableCase {
  const char* name;
  // Makes the file at path; may change the editor's configuration first.
  std::function<void(const std::string& path, VKNMap& map)> make;
  const char* lead;    // the message's first line, empty: the text of kIdNotEnoughMemory
  const char* reason;  // a part of what the message says after the file's name
};
void PrintTo(const UnreadableCase& c, std::ostream* os) {
  *os << c.name;
}

void WriteBytes(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

class EditorUnreadableMapTest : public EditorTest,
                                public ::testing::WithParamInterface<UnreadableCase> {};

TEST_P(EditorUnreadableMapTest, TheMessageSaysWhyAndTheOpenMapStays) {
  const UnreadableCase& c = GetParam();
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  const std::string path = folder.filePath("unreadable.vkm").toStdString();
  OpenEditor();
  ASSERT_TRUE(map().SetupMap(6, 5, 32, 32, 1));
  map().SetTitle("Kept");
  map().Units().Add(2, 3, 1, 1, kGround, "Scout");
  c.make(path, map());
  map().SetDirty(false);
  Settle();

  const std::string lead = *c.lead ? c.lead : LoadString(kIdNotEnoughMemory);
  prompts().ExpectFileDialog(LoadString(kIdMapFileOpenTitle), path);
  prompts().ExpectMessageBox(lead, plat::ID_OK);
  QTest::keyClick(widget_->MapView(), Qt::Key_O, Qt::ControlModifier);
  Settle();

  EXPECT_TRUE(prompts().AllSatisfied());
  ASSERT_FALSE(prompts().Shown().empty());
  const std::string& text = prompts().Shown().back().text;
  EXPECT_EQ(text.rfind(lead + "\n\n" + path, 0), 0u) << text;
  EXPECT_NE(text.find(c.reason), std::string::npos) << text;
  EXPECT_EQ(map().Title(), "Kept");
  EXPECT_EQ(map().MapWidth(), 6);
  EXPECT_EQ(map().Units().Count(), 1);
  EXPECT_NE(map().Units().Item("Scout"), nullptr);
}

INSTANTIATE_TEST_SUITE_P(
    Files, EditorUnreadableMapTest,
    ::testing::Values(
        UnreadableCase{"NotXml",
                       [](const std::string& path, VKNMap&) {
                         WriteBytes(path,
                                    "<VornakMap Width=\"2\">\r\n<Units>\r\n  <Unit></Units>\r\n"
                                    "</VornakMap>");
                       },
                       "XML Error", ": Start-end tags mismatch (line 3, column 11)"},
        // 8,000 units of 10,000 gauges each would take far more memory than there is.
        UnreadableCase{
            "TooLargeToHold",
            [](const std::string& path, VKNMap& map) {
              std::string config = "<VornakConfig>";
              for (int i = 0; i < 10000; ++i) {
                config += "<UnitGauge Name=\"G" + std::to_string(i) + "\"/>";
              }
              std::string error;
              ASSERT_TRUE(map.Configuration().ConfigFromText(config + "</VornakConfig>", &error))
                  << error;
              map.ApplyConfiguration();
              std::string text =
                  "<VornakMap Width=\"4\" Height=\"4\" CellWidth=\"8\" CellHeight=\"8\" "
                  "UnitAttr=\"0\" UnitGauges=\"10000\" WeaponAttr=\"0\" MapAttr=\"0\">"
                  "<Units>";
              for (int i = 0; i < 8000; ++i) text += "<Unit X=\"1\"/>";
              WriteBytes(path, text + "</Units></VornakMap>");
            },
            "", ""},
        // Opening a FIFO for reading would wait for a writer for ever.
        UnreadableCase{
            "Fifo",
            [](const std::string& path, VKNMap&) { ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0); },
            "XML Error", ": it is not a regular file"}),
    [](const ::testing::TestParamInfo<UnreadableCase>& info) { return info.param.name; });

}  // namespace
}  // namespace vkn::test
