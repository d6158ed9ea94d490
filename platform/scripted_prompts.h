// A prompt service for tests: it answers from a script of expected prompts, in order, and records
// every prompt shown. A prompt that was not expected is a failure: it is listed, handed to the
// failure sink (a test passes one that calls ADD_FAILURE), and answered as if cancelled.
#pragma once

#include <cstddef>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/services.h"

namespace plat {

enum class PromptKind { MessageBox, InputBox, FileDialog, Color };
const char* PromptKindName(PromptKind kind);

struct ShownPrompt {
  PromptKind kind = PromptKind::MessageBox;
  std::string text;  // message text, input prompt or file dialog title; empty for colours
  int style = 0;     // message box style bits
  std::string title;
  FileDialogRequest file;          // file dialogs only
  gdi::COLORREF initialColor = 0;  // colour dialogs only
  std::string defaultText;         // input boxes only
};

class ScriptedPromptService : public PromptService {
 public:
  using FailureSink = std::function<void(const std::string&)>;

  explicit ScriptedPromptService(FailureSink sink = {});
  // Expectations never met are reported to the sink.
  ~ScriptedPromptService() override;

  // contains: a text the prompt's text must contain (empty: any). The answer of a message box
  // must be one of the buttons its style shows, or the prompt fails.
  ScriptedPromptService& ExpectMessageBox(const std::string& contains, int answer);
  ScriptedPromptService& ExpectInputBox(const std::string& contains,
                                        std::optional<std::string> answer);
  // Matched against the dialog's title; an empty path answers "cancelled".
  ScriptedPromptService& ExpectFileDialog(const std::string& contains, const std::string& path);
  // The custom colours are replaced by newCustomColors when it is given.
  ScriptedPromptService& ExpectColor(
      std::optional<gdi::COLORREF> answer,
      std::optional<std::vector<gdi::COLORREF>> newCustomColors = {});

  int MessageBox(const std::string& text, int style, const std::string& title) override;
  std::optional<std::string> InputBox(const std::string& prompt, const std::string& title,
                                      const std::string& defaultText) override;
  std::string FileDialog(const FileDialogRequest& request) override;
  std::optional<gdi::COLORREF> PickColor(gdi::COLORREF initial,
                                         std::vector<gdi::COLORREF>& customColors) override;

  const std::vector<ShownPrompt>& Shown() const { return shown_; }
  const std::vector<std::string>& Failures() const { return failures_; }
  std::size_t PendingCount() const { return expected_.size(); }
  // No failure so far and every expected prompt shown.
  bool AllSatisfied() const { return failures_.empty() && expected_.empty(); }

 private:
  struct Expected {
    PromptKind kind;
    std::string contains;
    int button = ID_CANCEL;
    std::optional<std::string> text;
    std::optional<gdi::COLORREF> color;
    std::optional<std::vector<gdi::COLORREF>> customColors;
  };

  // The matching expectation, taken from the script; nothing (and a failure) otherwise.
  std::optional<Expected> Take(const ShownPrompt& prompt);
  void Fail(const std::string& message);

  FailureSink sink_;
  std::deque<Expected> expected_;
  std::vector<ShownPrompt> shown_;
  std::vector<std::string> failures_;
};

}  // namespace plat
