// The panes' own flat look: the colours of title bars, borders, gutters and the drag bar, and
// the drawing of a title bar with its hide button. Colours derive from the widget palette so a
// dark palette gives dark panes.
#pragma once

#include <QColor>
#include <QFont>
#include <QPalette>
#include <QRect>
#include <QString>

class QPainter;

namespace vkn {

struct TitleLook {
  bool active = false;      // the pane whose content has the focus
  bool dropTarget = false;  // a dragged pane is over this title
  bool hideHover = false;
  bool hidePushed = false;
};

class PaneTheme {
 public:
  static QColor Gutter(const QPalette& palette);
  static QColor Border(const QPalette& palette);
  static QColor FloatingBorder(const QPalette& palette);
  static QColor DragBar(const QPalette& palette);
  static QColor TitleBackground(const QPalette& palette, const TitleLook& look);
  static QColor TitleText(const QPalette& palette, const TitleLook& look);

  // The caption's height for the title font (the platform's small caption, at least 20).
  static int CaptionHeight(const QFont& titleFont);
  static QFont TitleFont(QFont font);

  // The title bar over title and the row under it (its text elided before the hide button);
  // with hairline that row is a line parting the title from the body (a bordered body draws
  // its own).
  static void PaintTitle(QPainter& painter, const QPalette& palette, const QFont& font,
                         const QRect& title, const QRect& hideButton, const QString& text,
                         const TitleLook& look, bool hairline);
  static void PaintHideButton(QPainter& painter, const QPalette& palette, const QRect& button,
                              const TitleLook& look);
};

}  // namespace vkn
