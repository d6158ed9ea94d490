/*
 * Answers prompts from a queue filled in advance, without showing anything. The Expect methods
 * append expectations; each prompt method describes its call as a ShownPrompt and hands it to
 * Take, which records it and compares it with the front of the queue only, so prompts must come in
 * the order they were scripted. A mismatch is kept as a failure, passed to the sink if there is
 * one, and answered as if the user had cancelled.
 */
#include "platform/scripted_prompts.h"

#include <algorithm>

#include "platform/message_box_style.h"

namespace plat {

const char* PromptKindName(PromptKind kind) {
  switch (kind) {
    case PromptKind::MessageBox:
      return "message box";
    case PromptKind::InputBox:
      return "input box";
    case PromptKind::FileDialog:
      return "file dialog";
    case PromptKind::Color:
      return "colour dialog";
  }
  // Reached only for a value outside the enumerators.
  return "prompt";
}

namespace {

std::string Describe(const ShownPrompt& prompt) {
  std::string out = PromptKindName(prompt.kind);
  if (!prompt.text.empty()) out += " \"" + prompt.text + "\"";
  // File dialogs use their title as the text too, so a title equal to the text is not repeated.
  if (!prompt.title.empty() && prompt.title != prompt.text)
    out += " (title \"" + prompt.title + "\")";
  return out;
}

}  // namespace

ScriptedPromptService::ScriptedPromptService(FailureSink sink) : sink_(std::move(sink)) {}

// Expectations still queued are reported to the sink alone, so without a sink they go unnoticed.
// Whatever the sink refers to must outlive this object.
ScriptedPromptService::~ScriptedPromptService() {
  if (!sink_) return;
  for (const Expected& e : expected_) {
    std::string message = std::string("expected ") + PromptKindName(e.kind);
    if (!e.contains.empty()) message += " containing \"" + e.contains + "\"";
    sink_(message + " was never shown");
  }
}

// The text is matched as a substring, and an empty one matches any message. The answer is checked
// only when the box is shown, because the buttons depend on its style. Returning the service lets
// expectations be chained in order.
ScriptedPromptService& ScriptedPromptService::ExpectMessageBox(const std::string& contains,
                                                               int answer) {
  expected_.push_back(Expected{PromptKind::MessageBox, contains, answer, {}, {}, {}});
  return *this;
}

// An answer of nullopt scripts a cancelled box: InputBox returns the same as for an unexpected
// prompt, but no failure is recorded.
ScriptedPromptService& ScriptedPromptService::ExpectInputBox(const std::string& contains,
                                                             std::optional<std::string> answer) {
  expected_.push_back(Expected{PromptKind::InputBox, contains, ID_OK, std::move(answer), {}, {}});
  return *this;
}

ScriptedPromptService& ScriptedPromptService::ExpectFileDialog(const std::string& contains,
                                                               const std::string& path) {
  expected_.push_back(Expected{PromptKind::FileDialog, contains, ID_OK, path, {}, {}});
  return *this;
}

ScriptedPromptService& ScriptedPromptService::ExpectColor(
    std::optional<gdi::COLORREF> answer,
    std::optional<std::vector<gdi::COLORREF>> newCustomColors) {
  // The text to match is empty because PickColor records no text; any other value would never
  // match.
  expected_.push_back(
      Expected{PromptKind::Color, "", ID_OK, {}, answer, std::move(newCustomColors)});
  return *this;
}

void ScriptedPromptService::Fail(const std::string& message) {
  failures_.push_back(message);
  if (sink_) sink_(message);
}

std::optional<ScriptedPromptService::Expected> ScriptedPromptService::Take(
    const ShownPrompt& prompt) {
  // Recorded before any check, so unexpected prompts appear among the shown ones as well.
  shown_.push_back(prompt);
  if (expected_.empty()) {
    Fail("unexpected " + Describe(prompt) + ": no prompt was expected");
    return std::nullopt;
  }
  // A mismatch leaves the expectation in place, so it is still reported if it never comes.
  const Expected& next = expected_.front();
  if (next.kind != prompt.kind) {
    Fail("unexpected " + Describe(prompt) + ": expected a " + PromptKindName(next.kind));
    return std::nullopt;
  }
  if (prompt.text.find(next.contains) == std::string::npos) {
    Fail("unexpected " + Describe(prompt) + ": expected one containing \"" + next.contains + "\"");
    return std::nullopt;
  }
  // Copied before the pop, which destroys the element that next refers to.
  Expected taken = next;
  expected_.pop_front();
  return taken;
}

int ScriptedPromptService::MessageBox(const std::string& text, int style,
                                      const std::string& title) {
  ShownPrompt prompt;
  prompt.kind = PromptKind::MessageBox;
  prompt.text = text;
  prompt.style = style;
  prompt.title = title;
  auto expected = Take(prompt);
  // Take has already recorded the failure; the cancel answer lets the calling code go on with a
  // button the box really has.
  if (!expected) return MessageBoxCancelAnswer(style);
  std::vector<int> buttons = MessageBoxButtons(style);
  // The expectation has been used up by now, so a wrong scripted button is reported once here and
  // not again by the destructor.
  if (std::find(buttons.begin(), buttons.end(), expected->button) == buttons.end()) {
    Fail("scripted answer " + std::to_string(expected->button) + " is not a button of " +
         Describe(prompt) + " (style " + std::to_string(style) + ")");
    return MessageBoxCancelAnswer(style);
  }
  return expected->button;
}

std::optional<std::string> ScriptedPromptService::InputBox(const std::string& prompt,
                                                           const std::string& title,
                                                           const std::string& defaultText) {
  ShownPrompt shown;
  shown.kind = PromptKind::InputBox;
  shown.text = prompt;
  shown.title = title;
  shown.defaultText = defaultText;
  auto expected = Take(shown);
  if (!expected) return std::nullopt;
  // Still nullopt if the script cancels the box; the default text is recorded but never returned
  // by itself.
  return expected->text;
}

std::string ScriptedPromptService::FileDialog(const FileDialogRequest& request) {
  ShownPrompt shown;
  shown.kind = PromptKind::FileDialog;
  // The title doubles as the text, since that is what Take searches for the expected words.
  shown.text = request.title;
  shown.title = request.title;
  shown.file = request;
  auto expected = Take(shown);
  // An empty path is the result both for a failure and for a dialog scripted with an empty path.
  if (!expected) return std::string();
  return expected->text.value_or(std::string());
}

std::optional<gdi::COLORREF> ScriptedPromptService::PickColor(
    gdi::COLORREF initial, std::vector<gdi::COLORREF>& customColors) {
  ShownPrompt shown;
  shown.kind = PromptKind::Color;
  shown.initialColor = initial;
  auto expected = Take(shown);
  if (!expected) return std::nullopt;
  // The caller's custom colours are replaced only if the script supplies a list, and this happens
  // even when the scripted colour is nullopt, so a cancelled dialog can still change them.
  if (expected->customColors) customColors = *expected->customColors;
  return expected->color;
}

}  // namespace plat
