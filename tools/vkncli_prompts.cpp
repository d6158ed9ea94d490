/*
 * Answers prompts on behalf of an absent user and leaves a trail of them on the error stream. Each
 * request is counted, and all but the colour choice are printed as well. MessageBox compares its
 * text with the fragments collected by AcceptPromptContaining, so these must be registered before
 * the box comes up. Error boxes are also counted separately, whatever answer they get.
 */
#include "tools/vkncli_prompts.h"

#include <algorithm>

#include "platform/message_box_style.h"

namespace vkn::cli {
namespace {

// Message texts use CR LF (and lone CR) as the boxes do; a terminal wants LF.
std::string TerminalLines(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    // CR LF yields one LF because the LF after a CR is skipped: "a\r\nb\rc" becomes "a\nb\nc".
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
  switch (plat::MessageBoxIconOf(style)) {
    case plat::MessageBoxIcon::Error:
      return "error";
    case plat::MessageBoxIcon::Warning:
      return "warning";
    default:
      return nullptr;
  }
}

}  // namespace

void NonInteractivePromptService::AcceptPromptContaining(std::string text) {
  // An empty fragment is dropped because it would be found in every text and so accept every box.
  if (!text.empty()) accepted_.push_back(std::move(text));
}

bool NonInteractivePromptService::Accepted(const std::string& text) const {
  return std::any_of(accepted_.begin(), accepted_.end(), [&text](const std::string& wanted) {
    return text.find(wanted) != std::string::npos;
  });
}

void NonInteractivePromptService::Print(const char* kind, const std::string& text) {
  err_ << "vkncli: ";
  // IconWord returns null for icons other than error and warning, and the line then carries no
  // kind.
  if (kind) err_ << kind << ": ";
  err_ << TerminalLines(text) << '\n';
  err_.flush();
}

int NonInteractivePromptService::MessageBox(const std::string& text, int style,
                                            const std::string& /*title*/) {
  ++messages_;
  if (plat::MessageBoxIconOf(style) == plat::MessageBoxIcon::Error) ++errors_;
  const std::vector<int> buttons = plat::MessageBoxButtons(style);
  if (Accepted(text)) {
    // Yes is tried before OK. A box that has neither button gets the cancel answer below even if
    // its text was accepted.
    for (int yes : {plat::ID_YES, plat::ID_OK}) {
      if (std::find(buttons.begin(), buttons.end(), yes) == buttons.end()) continue;
      Print(IconWord(style), text + "\n(accepted)");
      return yes;
    }
  }
  Print(IconWord(style), text);
  return plat::MessageBoxCancelAnswer(style);
}

std::optional<std::string> NonInteractivePromptService::InputBox(const std::string& prompt,
                                                                 const std::string& /*title*/,
                                                                 const std::string&) {
  ++messages_;
  Print("not answered", prompt);
  return std::nullopt;
}

std::string NonInteractivePromptService::FileDialog(const plat::FileDialogRequest& request) {
  ++messages_;
  Print("no file chosen", request.title);
  return {};
}

std::optional<gdi::COLORREF> NonInteractivePromptService::PickColor(gdi::COLORREF,
                                                                    std::vector<gdi::COLORREF>&) {
  ++messages_;
  return std::nullopt;
}

}  // namespace vkn::cli
