// Prompts of a batch run: nobody is there to answer, so every message box is printed to the
// error stream and answered as if cancelled, and no dialog is ever shown. Only the texts the
// command line has agreed to beforehand (--import) are answered Yes.
#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "platform/services.h"

namespace vkn::cli {

class NonInteractivePromptService : public plat::PromptService {
 public:
  explicit NonInteractivePromptService(std::ostream& err) : err_(err) {}

  // A Yes/No (or OK/Cancel) box whose text contains text is answered Yes (or OK).
  void AcceptPromptContaining(std::string text);

  int MessageBox(const std::string& text, int style, const std::string& title) override;
  std::optional<std::string> InputBox(const std::string& prompt, const std::string& title,
                                      const std::string& defaultText) override;
  std::string FileDialog(const plat::FileDialogRequest& request) override;
  std::optional<gdi::COLORREF> PickColor(gdi::COLORREF initial,
                                         std::vector<gdi::COLORREF>& customColors) override;

  // Message boxes with the error icon shown so far: a command that saw one has failed.
  int ErrorCount() const { return errors_; }
  int MessageCount() const { return messages_; }

 private:
  bool Accepted(const std::string& text) const;
  void Print(const char* kind, const std::string& text);

  std::ostream& err_;
  std::vector<std::string> accepted_;
  int errors_ = 0;
  int messages_ = 0;
};

}  // namespace vkn::cli
