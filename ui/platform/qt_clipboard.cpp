/*
 * Carries text between UTF-8 strings and the system clipboard through Qt; without a clipboard
 * object, reading gives an empty string and writing does nothing.
 */
#include "ui/platform/qt_clipboard.h"

#include <QClipboard>
#include <QGuiApplication>

namespace plat {

std::string QtClipboard::GetText() const {
  QClipboard* clipboard = QGuiApplication::clipboard();
  return clipboard ? clipboard->text().toStdString() : std::string();
}

void QtClipboard::SetText(const std::string& text) {
  if (QClipboard* clipboard = QGuiApplication::clipboard())
    clipboard->setText(QString::fromStdString(text));
}

}  // namespace plat
