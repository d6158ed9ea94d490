/*
 * Answers prompts without a user. A message box is counted, recorded if it carries the error icon,
 * and then checked against the accepted texts to choose between agreeing and cancelling. Input,
 * file and colour requests are counted and get an empty result. Printing goes through one helper
 * that does nothing without an echo stream.
 */
#include "platform/answering_prompts.h"

#include <algorithm>
#include <utility>

#include "platform/message_box_style.h"

namespace plat {
namespace {

// Message texts use CR LF (and lone CR) as the boxes do; a terminal wants LF.
std::string TerminalLines(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  // A CR LF pair yields one LF because the LF is skipped; trailing breaks are then dropped, so
  // "A\r\nB\r" becomes "A\nB".
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\r') {
      out += '\n';
      if (i + 1 < text.size() && text[i + 1] == '\n') ++i;
    } else {
      out += text[i];
    }
  }
  while (!out.empty() && out.back() == '\n') out.pop_back();
  return out;
}

const char* IconWord(int style) {
  switch (MessageBoxIconOf(style)) {
    case MessageBoxIcon::Error:
      return "error";
    case MessageBoxIcon::Warning:
      return "warning";
    default:
      return nullptr;
  }
}

}  // namespace

void AnsweringPromptService::AcceptPromptContaining(std::string text) {
  // An empty text is found in every string, so storing it would accept every box.
  if (!text.empty()) accepted_.push_back(std::move(text));
}

bool AnsweringPromptService::Accepted(const std::string& text) const {
  return std::any_of(accepted_.begin(), accepted_.end(), [&text](const std::string& wanted) {
    return text.find(wanted) != std::string::npos;
  });
}

void AnsweringPromptService::Print(const char* kind, const std::string& text) {
  if (!echo_) return;
  *echo_ << prefix_;
  if (kind) *echo_ << kind << ": ";
  *echo_ << TerminalLines(text) << '\n';
  echo_->flush();
}

int AnsweringPromptService::MessageBox(const std::string& text, int style,
                                       const std::string& /*title*/) {
  ++messages_;
  // Recorded before the acceptance check, so an accepted error box still counts as an error.
  if (MessageBoxIconOf(style) == MessageBoxIcon::Error) errors_.push_back(text);
  const std::vector<int> buttons = MessageBoxButtons(style);
  if (Accepted(text)) {
    // Yes is tried before OK. If the box has neither button, the accepted text changes nothing and
    // the cancel answer below applies.
    for (int yes : {ID_YES, ID_OK}) {
      if (std::find(buttons.begin(), buttons.end(), yes) == buttons.end()) continue;
      Print(IconWord(style), text + "\n(accepted)");
      return yes;
    }
  }
  Print(IconWord(style), text);
  return MessageBoxCancelAnswer(style);
}

std::optional<std::string> AnsweringPromptService::InputBox(const std::string& prompt,
                                                            const std::string& /*title*/,
                                                            const std::string&) {
  ++messages_;
  Print("not answered", prompt);
  return std::nullopt;
}

std::string AnsweringPromptService::FileDialog(const FileDialogRequest& request) {
  ++messages_;
  Print("no file chosen", request.title);
  return {};
}

std::optional<gdi::COLORREF> AnsweringPromptService::PickColor(gdi::COLORREF,
                                                               std::vector<gdi::COLORREF>&) {
  ++messages_;
  return std::nullopt;
}

}  // namespace plat
