// Scripted prompts: answers in order, unexpected prompts reported; message box style decoding.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "platform/message_box_style.h"
#include "platform/scripted_prompts.h"

namespace {

using namespace plat;

// Collects in sunk_ what the service reports. sunk_ must stay declared before prompts_: members
// are destroyed in reverse order, and the service can still report unmet expectations from its
// destructor.
class ScriptedPromptsTest : public ::testing::Test {
 protected:
  std::vector<std::string> sunk_;
  ScriptedPromptService prompts_{[this](const std::string& m) { sunk_.push_back(m); }};
};

TEST_F(ScriptedPromptsTest, AnswersExpectedPromptsInOrderAndRecordsThem) {
  // The expected text need not be the whole text: "Save changes" accepts "Save changes to map1?",
  // and for a file dialog "Open" is matched with the title "Open map".
  prompts_.ExpectMessageBox("Save changes", ID_NO)
      .ExpectInputBox("Name", std::string("Unit7"))
      .ExpectFileDialog("Open", "/maps/a.vkm")
      .ExpectColor(gdi::RGB(10, 20, 30), std::vector<gdi::COLORREF>(16, 0x123456));

  EXPECT_EQ(
      prompts_.MessageBox("Save changes to map1?", MB_YESNOCANCEL | MB_ICONQUESTION, "Vornak"),
      ID_NO);
  EXPECT_EQ(prompts_.InputBox("Name of the unit", "New unit", "Unit1"), "Unit7");
  FileDialogRequest open;
  open.title = "Open map";
  // The length is given because the filter contains null characters: 4 + 1 + 5 + 1 = 11. Built
  // from the literal alone, the string would end after "Maps".
  open.filter = std::string("Maps\0*.vkm\0", 11);
  EXPECT_EQ(prompts_.FileDialog(open), "/maps/a.vkm");
  std::vector<gdi::COLORREF> custom(16, 0);
  EXPECT_EQ(prompts_.PickColor(0xFF, custom), gdi::RGB(10, 20, 30));
  // PickColor also writes the scripted custom colours into the caller's vector, replacing the 16
  // zeros.
  EXPECT_EQ(custom[15], 0x123456u);

  EXPECT_TRUE(prompts_.AllSatisfied());
  ASSERT_EQ(prompts_.Shown().size(), 4u);
  EXPECT_EQ(prompts_.Shown()[0].style, MB_YESNOCANCEL | MB_ICONQUESTION);
  EXPECT_EQ(prompts_.Shown()[0].title, "Vornak");
  EXPECT_EQ(prompts_.Shown()[1].defaultText, "Unit1");
  EXPECT_EQ(prompts_.Shown()[2].file.filter, open.filter);
  EXPECT_EQ(prompts_.Shown()[3].initialColor, 0xFFu);
  EXPECT_TRUE(sunk_.empty());
}

TEST_F(ScriptedPromptsTest, UnexpectedPromptFailsAndIsAnsweredAsCancelled) {
  // A Yes/No box has no Cancel button, so its cancelled answer is ID_NO. The other kinds answer
  // with nullopt, or with an empty path for the file dialog.
  EXPECT_EQ(prompts_.MessageBox("Overwrite?", MB_YESNO, ""), ID_NO);
  EXPECT_EQ(prompts_.InputBox("Name", "", "x"), std::nullopt);
  EXPECT_EQ(prompts_.FileDialog(FileDialogRequest{}), "");
  std::vector<gdi::COLORREF> custom;
  EXPECT_EQ(prompts_.PickColor(0, custom), std::nullopt);
  // No expectation is pending here; the recorded failures alone make this false.
  EXPECT_FALSE(prompts_.AllSatisfied());
  EXPECT_EQ(prompts_.Failures().size(), 4u);
  // Each failure reaches the sink as well, with the same text and in the same order.
  EXPECT_EQ(sunk_, prompts_.Failures());
  EXPECT_NE(sunk_[0].find("Overwrite?"), std::string::npos) << sunk_[0];
}

TEST_F(ScriptedPromptsTest, WrongKindOrTextFailsAndKeepsTheExpectation) {
  // A prompt that does not match is answered as cancelled and does not use up the expectation, so
  // "Delete" is still there for the third prompt.
  prompts_.ExpectMessageBox("Delete", ID_OK);
  EXPECT_EQ(prompts_.InputBox("Name", "", ""), std::nullopt);           // wrong kind
  EXPECT_EQ(prompts_.MessageBox("Save?", MB_OKCANCEL, ""), ID_CANCEL);  // wrong text
  EXPECT_EQ(prompts_.Failures().size(), 2u);
  EXPECT_EQ(prompts_.PendingCount(), 1u);
  EXPECT_EQ(prompts_.MessageBox("Delete unit?", MB_OKCANCEL, ""), ID_OK);
  EXPECT_EQ(prompts_.PendingCount(), 0u);
  // The queue is empty now, but the two earlier failures still count.
  EXPECT_FALSE(prompts_.AllSatisfied());
}

TEST_F(ScriptedPromptsTest, AnswerThatIsNoButtonOfTheStyleFails) {
  prompts_.ExpectMessageBox("", ID_YES);
  // MB_OK offers only ID_OK, so the scripted ID_YES cannot be returned. The service records a
  // failure and answers with a button the box does have.
  EXPECT_EQ(prompts_.MessageBox("Done.", MB_OK | MB_ICONINFORMATION, ""), ID_OK);
  EXPECT_EQ(prompts_.Failures().size(), 1u);
}

TEST(ScriptedPrompts, ExpectationsNeverShownGoToTheSinkAtTheEnd) {
  std::vector<std::string> sunk;
  {
    // The inner block ends the service's life, and its destructor reports the expectation that was
    // never met. The vector lives outside the block so that it can be checked afterwards.
    ScriptedPromptService prompts([&](const std::string& m) { sunk.push_back(m); });
    prompts.ExpectMessageBox("Really quit", ID_YES);
    EXPECT_FALSE(prompts.AllSatisfied());
  }
  ASSERT_EQ(sunk.size(), 1u);
  EXPECT_NE(sunk[0].find("Really quit"), std::string::npos) << sunk[0];
}

// One style value with everything that should be decoded from it; buttons are listed in display
// order.
struct StyleCase {
  int style;
  std::vector<int> buttons;
  int defaultAnswer;
  int cancelAnswer;
  MessageBoxIcon icon;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// StyleCase. Failures then show the style number instead of the raw bytes of the struct.
void PrintTo(const StyleCase& c, std::ostream* out) {
  *out << "style " << c.style;
}

class MessageBoxStyleTest : public ::testing::TestWithParam<StyleCase> {};

TEST_P(MessageBoxStyleTest, Decodes) {
  const StyleCase& c = GetParam();
  EXPECT_EQ(MessageBoxButtons(c.style), c.buttons);
  EXPECT_EQ(MessageBoxDefaultAnswer(c.style), c.defaultAnswer);
  EXPECT_EQ(MessageBoxCancelAnswer(c.style), c.cancelAnswer);
  EXPECT_EQ(MessageBoxIconOf(c.style), c.icon);
}

// Two fallbacks are covered besides the ordinary styles. MB_DEFBUTTON3 on a Yes/No box names a
// button that is not there, so the default is the first, ID_YES. Style 9 matches no known button
// set and decodes as a single OK. Where there is no Cancel button, the cancel answer is OK, Abort
// or No, depending on the set.
INSTANTIATE_TEST_SUITE_P(
    Styles, MessageBoxStyleTest,
    ::testing::Values(
        StyleCase{MB_OK, {ID_OK}, ID_OK, ID_OK, MessageBoxIcon::None},
        StyleCase{MB_OKCANCEL | MB_ICONWARNING,
                  {ID_OK, ID_CANCEL},
                  ID_OK,
                  ID_CANCEL,
                  MessageBoxIcon::Warning},
        StyleCase{MB_ABORTRETRYIGNORE | MB_DEFBUTTON3 | MB_ICONERROR,
                  {ID_ABORT, ID_RETRY, ID_IGNORE},
                  ID_IGNORE,
                  ID_ABORT,
                  MessageBoxIcon::Error},
        StyleCase{MB_YESNOCANCEL | MB_DEFBUTTON2 | MB_ICONQUESTION,
                  {ID_YES, ID_NO, ID_CANCEL},
                  ID_NO,
                  ID_CANCEL,
                  MessageBoxIcon::Question},
        StyleCase{MB_YESNO | MB_DEFBUTTON3 | MB_ICONINFORMATION,
                  {ID_YES, ID_NO},
                  ID_YES,
                  ID_NO,
                  MessageBoxIcon::Information},
        StyleCase{MB_RETRYCANCEL, {ID_RETRY, ID_CANCEL}, ID_RETRY, ID_CANCEL, MessageBoxIcon::None},
        StyleCase{9, {ID_OK}, ID_OK, ID_OK, MessageBoxIcon::None}));

}  // namespace
