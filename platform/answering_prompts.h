// Prompts nobody is there to answer (a batch run, a benchmark, a script): every message box is
// answered as if cancelled and no dialog is ever shown. Only the texts agreed to beforehand are
// answered Yes. Each prompt is kept, and printed when an echo stream is given.
#pragma once

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "platform/services.h"

namespace plat {

class AnsweringPromptService : public PromptService {
 public:
  // Each prompt is printed to echo (when given) as one line "<prefix>[<kind>: ]<text>".
  explicit AnsweringPromptService(std::ostream* echo = nullptr, std::string prefix = {})
      : echo_(echo), prefix_(std::move(prefix)) {}

  // A Yes/No (or OK/Cancel) box whose text contains text is answered Yes (or OK).
  void AcceptPromptContaining(std::string text);

  int MessageBox(const std::string& text, int style, const std::string& title) override;
  std::optional<std::string> InputBox(const std::string& prompt, const std::string& title,
                                      const std::string& defaultText) override;
  std::string FileDialog(const FileDialogRequest& request) override;
  std::optional<gdi::COLORREF> PickColor(gdi::COLORREF initial,
                                         std::vector<gdi::COLORREF>& customColors) override;

  // Message boxes with the error icon shown so far: work that saw one has failed.
  int ErrorCount() const { return static_cast<int>(errors_.size()); }
  int MessageCount() const { return messages_; }
  // The texts of those error boxes, oldest first.
  const std::vector<std::string>& Errors() const { return errors_; }

 private:
  bool Accepted(const std::string& text) const;
  void Print(const char* kind, const std::string& text);

  std::ostream* echo_;
  std::string prefix_;
  std::vector<std::string> accepted_;
  std::vector<std::string> errors_;
  int messages_ = 0;
};

}  // namespace plat
