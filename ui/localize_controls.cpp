/*
 * Walks a form's widgets and actions and swaps numbered captions for the texts a lookup returns.
 * The entry points tell actions from widgets; for a widget, a chain of casts then picks by type
 * whether its caption, its items or only its font changes. On that path LeadingNumber decides what
 * counts as a placeholder, while an action takes its id from a property. No state is kept between
 * calls, so a widget's id is gone once its caption has been replaced.
 */
#include "ui/localize_controls.h"

#include <QAbstractItemView>
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSet>
#include <QStatusBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTextEdit>
#include <QWidget>
#include <cctype>
#include <climits>

namespace vkn {
namespace {

QString Q(const std::string& text) {
  return QString::fromStdString(text);
}

// Symbol fonts show captions as pictures: neither text nor font may change.
bool IsSymbolFont(const QFont& font) {
  const QString family = font.family();
  for (const char* symbol : {"Wingdings", "Webdings"}) {
    if (family.compare(QLatin1String(symbol), Qt::CaseInsensitive) == 0) return true;
  }
  return false;
}

void ApplyFont(QWidget* widget, const UiFont& font) {
  if (font.name.empty() && font.pointSize <= 0) return;
  // Starting from the widget's own font keeps its weight, its slant and whichever of family and
  // size is not given.
  QFont f = widget->font();
  if (!font.name.empty()) f.setFamily(Q(font.name));
  if (font.pointSize > 0) f.setPointSizeF(font.pointSize);
  widget->setFont(f);
}

// The caption replaced by the text of the string id it names, or kept when it names none.
QString Localized(const QString& caption, const TextLookup& loadString) {
  int id = LeadingNumber(caption.toStdString());
  if (id <= 0) return caption;
  // Without a lookup, or when it finds no text, a numbered caption becomes empty rather than
  // keeping its number.
  return Q(loadString ? loadString(id) : std::string());
}

// Labels, buttons and frames: caption and font, unless a symbol font draws the caption.
template <typename W, typename Get, typename Set>
void LocalizeCaption(W* widget, Get get, Set set, const TextLookup& loadString,
                     const UiFont& font) {
  if (IsSymbolFont(widget->font())) return;
  (widget->*set)(Localized((widget->*get)(), loadString));
  ApplyFont(widget, font);
}

void LocalizeMenuAction(QAction* action, const TextLookup& loadString) {
  bool ok = false;
  int helpId = action->property("helpContextId").toInt(&ok);
  if (!ok || helpId <= 0) return;
  action->setProperty("tag", action->text());
  std::string text = loadString ? loadString(helpId) : std::string();
  action->setText(QLatin1Char(' ') + Q(text) + QLatin1Char(' '));
}

template <typename W>
void LocalizeItems(W* widget, int count, const TextLookup& loadString) {
  for (int i = count - 1; i >= 0; --i) {
    QString item = widget->itemText(i);
    // An item such as "12 Red" is replaced whole by text 12, while "Red" is not written at all.
    if (LeadingNumber(item.toStdString()) > 0) widget->setItemText(i, Localized(item, loadString));
  }
}

// QListWidget speaks of items, not item texts.
struct ListItems {
  // Borrowed: the wrapper lives only for one LocalizeItems call and gives the list the two methods
  // that template needs.
  QListWidget* list;
  QString itemText(int i) const { return list->item(i)->text(); }
  void setItemText(int i, const QString& text) { list->item(i)->setText(text); }
};

bool TakesFontOnly(QWidget* w) {
  return qobject_cast<QTabWidget*>(w) || qobject_cast<QTabBar*>(w) ||
         qobject_cast<QAbstractItemView*>(w) || qobject_cast<QStatusBar*>(w) ||
         qobject_cast<QLineEdit*>(w) || qobject_cast<QTextEdit*>(w) ||
         qobject_cast<QPlainTextEdit*>(w) || w->property("localizeFont").toBool();
}

// The order of the tests matters: QListWidget is also a QAbstractItemView, so asking TakesFontOnly
// earlier would leave its items untranslated.
void LocalizeWidget(QWidget* w, const TextLookup& loadString, const UiFont& font) {
  if (auto* label = qobject_cast<QLabel*>(w)) {
    LocalizeCaption(label, &QLabel::text, &QLabel::setText, loadString, font);
  } else if (qobject_cast<QPushButton*>(w) || qobject_cast<QCheckBox*>(w) ||
             qobject_cast<QRadioButton*>(w)) {
    // The cast holds because all three classes tested above derive from QAbstractButton.
    auto* button = static_cast<QAbstractButton*>(w);
    LocalizeCaption(button, &QAbstractButton::text, &QAbstractButton::setText, loadString, font);
  } else if (auto* frame = qobject_cast<QGroupBox*>(w)) {
    LocalizeCaption(frame, &QGroupBox::title, &QGroupBox::setTitle, loadString, font);
  } else if (auto* list = qobject_cast<QListWidget*>(w)) {
    ListItems items{list};
    LocalizeItems(&items, list->count(), loadString);
    ApplyFont(w, font);
  } else if (auto* combo = qobject_cast<QComboBox*>(w)) {
    LocalizeItems(combo, combo->count(), loadString);
    ApplyFont(w, font);
  } else if (TakesFontOnly(w)) {
    ApplyFont(w, font);
  }
}

}  // namespace

// " -12 px" gives -12, "12abc" gives 12, and "abc" or a lone "-" gives 0.
int LeadingNumber(const std::string& text) {
  std::size_t i = 0;
  while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  long long value = 0;
  bool any = false;
  for (; i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])); ++i) {
    any = true;
    value = value * 10 + (text[i] - '0');
    // Tested after each digit, so value is at most INT_MAX before the next multiplication and long
    // long cannot overflow, however many digits follow.
    if (value > INT_MAX) return 0;  // no string id is that large
  }
  if (!any) return 0;
  return static_cast<int>(negative ? -value : value);
}

void LocalizeControl(QObject* control, const TextLookup& loadString, const UiFont& font) {
  if (auto* action = qobject_cast<QAction*>(control)) {
    LocalizeMenuAction(action, loadString);
  } else if (auto* widget = qobject_cast<QWidget*>(control)) {
    LocalizeWidget(widget, loadString, font);
  }
}

void LocalizeControls(QWidget* form, const TextLookup& loadString, const UiFont& font) {
  if (!form) return;
  // Actions are collected first: an action may belong to several menus but is changed once.
  QSet<QAction*> actions;
  for (QAction* a : form->findChildren<QAction*>()) actions.insert(a);
  const QList<QWidget*> widgets = form->findChildren<QWidget*>();
  for (QWidget* w : widgets) {
    // Catches actions that a child widget shows but an object outside the form owns, which
    // findChildren misses.
    for (QAction* a : w->actions()) actions.insert(a);
  }
  // The form is not among its own children, so its actions are added here.
  for (QAction* a : form->actions()) actions.insert(a);
  for (QWidget* w : widgets) LocalizeWidget(w, loadString, font);
  // Once each matters: a second pass over an action would store the new text in "tag" over the old
  // caption.
  for (QAction* a : actions) LocalizeMenuAction(a, loadString);
}

}  // namespace vkn
