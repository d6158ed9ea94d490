/*
 * Runs blocking Qt dialogs and turns their outcome into plain values: an answer number, an
 * optional text or colour, or a file path. The helpers at the top convert strings, colours, icons
 * and buttons between the program's types and Qt's; the methods set up a dialog with them, wait
 * for it to close and only then read the result. The class keeps no state between calls. The
 * custom colours live in QColorDialog's own static table and are copied in before that dialog runs
 * and out again afterwards.
 */
#include "ui/platform/qt_prompt_service.h"

#include <QApplication>
#include <QColorDialog>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QInputDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QStringList>
#include <map>

#include "platform/message_box_style.h"
#include "ui/platform/file_filter.h"

namespace plat {
namespace {

constexpr int kCustomColorCount = 16;

QString Q(const std::string& text) {
  return QString::fromStdString(text);
}

// Null when no window of the program is active; the dialogs then open without a parent.
QWidget* Owner() {
  return QApplication::activeWindow();
}

QMessageBox::Icon ToQtIcon(MessageBoxIcon icon) {
  switch (icon) {
    case MessageBoxIcon::Error:
      return QMessageBox::Critical;
    case MessageBoxIcon::Question:
      return QMessageBox::Question;
    case MessageBoxIcon::Warning:
      return QMessageBox::Warning;
    case MessageBoxIcon::Information:
      return QMessageBox::Information;
    case MessageBoxIcon::None:
      break;
  }
  return QMessageBox::NoIcon;
}

// An unlisted answer becomes an Ok button. MessageBox still returns the original number for it,
// because it looks answers up by button object and not by Qt's button code.
QMessageBox::StandardButton ToQtButton(int answer) {
  switch (answer) {
    case ID_OK:
      return QMessageBox::Ok;
    case ID_CANCEL:
      return QMessageBox::Cancel;
    case ID_ABORT:
      return QMessageBox::Abort;
    case ID_RETRY:
      return QMessageBox::Retry;
    case ID_IGNORE:
      return QMessageBox::Ignore;
    case ID_YES:
      return QMessageBox::Yes;
    case ID_NO:
      return QMessageBox::No;
  }
  return QMessageBox::Ok;
}

QColor ToQColor(gdi::COLORREF c) {
  return QColor(gdi::GetRValue(c), gdi::GetGValue(c), gdi::GetBValue(c));
}
gdi::COLORREF FromQColor(const QColor& c) {
  return gdi::RGB(c.red(), c.green(), c.blue());
}

// Drops a single dot: ".txt" gives "txt", "txt" stays as it is.
std::string WithoutLeadingDot(const std::string& extension) {
  return !extension.empty() && extension.front() == '.' ? extension.substr(1) : extension;
}

}  // namespace

int QtPromptService::MessageBox(const std::string& text, int style, const std::string& title) {
  // A box without a title of its own bears the program's name, never its file name.
  const QString caption = title.empty() ? QGuiApplication::applicationDisplayName() : Q(title);
  QMessageBox box(ToQtIcon(MessageBoxIconOf(style)), caption, Q(text), QMessageBox::NoButton,
                  Owner());
  std::map<QAbstractButton*, int> answers;
  int defaultAnswer = MessageBoxDefaultAnswer(style);
  int cancelAnswer = MessageBoxCancelAnswer(style);
  for (int answer : MessageBoxButtons(style)) {
    QPushButton* button = box.addButton(ToQtButton(answer));
    answers[button] = answer;
    if (answer == defaultAnswer) box.setDefaultButton(button);
    if (answer == cancelAnswer) box.setEscapeButton(button);
  }
  box.exec();
  auto it = answers.find(box.clickedButton());
  // A box that closed without a click on one of these buttons counts as cancelled.
  return it == answers.end() ? cancelAnswer : it->second;
}

std::optional<std::string> QtPromptService::InputBox(const std::string& prompt,
                                                     const std::string& title,
                                                     const std::string& defaultText) {
  bool ok = false;
  QString text =
      QInputDialog::getText(Owner(), Q(title), Q(prompt), QLineEdit::Normal, Q(defaultText), &ok);
  // ok tells a cancelled box from an empty text that was confirmed: the first gives nullopt, the
  // second an empty string.
  if (!ok) return std::nullopt;
  return text.toStdString();
}

std::string QtPromptService::FileDialog(const FileDialogRequest& request) {
  QFileDialog dialog(Owner(), Q(request.title));
  dialog.setAcceptMode(request.open ? QFileDialog::AcceptOpen : QFileDialog::AcceptSave);
  // Open wants an existing file; save asks before overwriting (Qt's default).
  dialog.setFileMode(request.open ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
  dialog.setOption(QFileDialog::DontConfirmOverwrite, false);
  QStringList filters;
  for (const std::string& f : ToQtNameFilters(request.filter)) filters << Q(f);
  if (!filters.isEmpty()) {
    dialog.setNameFilters(filters);
    dialog.selectNameFilter(filters.front());
  }
  std::string suffix = WithoutLeadingDot(request.defaultExtension);
  // Qt appends the suffix to a typed name that has none: "a" becomes "a.txt" for the extension
  // ".txt".
  if (!suffix.empty()) dialog.setDefaultSuffix(Q(suffix));
  if (!request.proposedFile.empty()) {
    QFileInfo proposed(Q(request.proposedFile));
    // QFileInfo reports "." as the path of a bare name such as "a.txt", and the dialog then keeps
    // its own starting directory. For "maps/a.txt" it moves to the absolute form of "maps" and
    // proposes "a.txt".
    if (proposed.path() != QLatin1String(".")) dialog.setDirectory(proposed.absolutePath());
    dialog.selectFile(proposed.fileName());
  }
  if (dialog.exec() != QDialog::Accepted) return std::string();
  QStringList chosen = dialog.selectedFiles();
  return chosen.isEmpty() ? std::string() : chosen.front().toStdString();
}

std::optional<gdi::COLORREF> QtPromptService::PickColor(gdi::COLORREF initial,
                                                        std::vector<gdi::COLORREF>& customColors) {
  // Brings the caller's list to exactly 16 entries, padding with white or cutting the tail,
  // because both loops below index all 16.
  customColors.resize(kCustomColorCount, gdi::RGB(255, 255, 255));
  for (int i = 0; i < kCustomColorCount; ++i)
    QColorDialog::setCustomColor(i, ToQColor(customColors[static_cast<std::size_t>(i)]));
  QColorDialog dialog(ToQColor(initial), Owner());
  bool accepted = dialog.exec() == QDialog::Accepted;
  // The user may edit the custom colours and then cancel; the edits are kept either way.
  for (int i = 0; i < kCustomColorCount; ++i)
    customColors[static_cast<std::size_t>(i)] = FromQColor(QColorDialog::customColor(i));
  if (!accepted) return std::nullopt;
  return FromQColor(dialog.selectedColor());
}

}  // namespace plat
