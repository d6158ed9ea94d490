// Clipboard text and cursor shapes through Qt.
#include <gtest/gtest.h>

#include <QCursor>
#include <QGuiApplication>
#include <QWidget>

#include "ui/platform/qt_clipboard.h"
#include "ui/platform/order_cursors.h"
#include "ui/platform/qt_cursor_service.h"

namespace {

using plat::CursorShape;

// A tab, a non-ASCII letter and a CR LF pair must all come back unchanged, so the text may lose
// neither its encoding nor its line ends on the way.
TEST(QtClipboard, TextRoundTrip) {
  plat::QtClipboard clipboard;
  clipboard.SetText("Unit1\tÄ\r\n");
  EXPECT_EQ(clipboard.GetText(), "Unit1\tÄ\r\n");
}

// A picture cursor also reports BitmapCursor, so this helper cannot tell one from "no override".
// That is why the checks of Attack and Go test the override pointer itself.
Qt::CursorShape OverrideShape() {
  const QCursor* c = QGuiApplication::overrideCursor();
  return c ? c->shape() : Qt::BitmapCursor;  // BitmapCursor standing for "no override"
}

TEST(QtCursorService, WaitCoversTheApplicationOnceAndIsTakenAway) {
  QWidget view;
  plat::QtCursorService cursor(&view);
  cursor.SetCursor(CursorShape::Wait);
  cursor.SetCursor(CursorShape::Wait);  // not stacked twice
  EXPECT_EQ(OverrideShape(), Qt::WaitCursor);
  cursor.SetCursor(CursorShape::Cross);
  // Qt keeps override cursors on a stack. Had the second Wait pushed another, taking one away
  // would still leave WaitCursor here.
  EXPECT_EQ(OverrideShape(), Qt::BitmapCursor);
  EXPECT_EQ(view.cursor().shape(), Qt::CrossCursor);
  EXPECT_EQ(cursor.Cursor(), CursorShape::Cross);
}

TEST(QtCursorService, WithoutTargetShapesCoverTheApplication) {
  {
    plat::QtCursorService cursor;
    // The orders' cursors are our own pictures.
    cursor.SetCursor(CursorShape::Attack);
    ASSERT_NE(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QGuiApplication::overrideCursor()->pixmap().toImage(),
              plat::MapCursor(CursorShape::Attack).pixmap().toImage());
    cursor.SetCursor(CursorShape::Go);
    ASSERT_NE(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QGuiApplication::overrideCursor()->pixmap().toImage(),
              plat::MapCursor(CursorShape::Go).pixmap().toImage());
    EXPECT_EQ(QGuiApplication::overrideCursor()->hotSpot(), QPoint(15, 15));
    cursor.SetCursor(CursorShape::Arrow);
    EXPECT_EQ(OverrideShape(), Qt::BitmapCursor);
    // Wait is left set on purpose, so that the end of the block has an override to take away.
    cursor.SetCursor(CursorShape::Wait);
  }
  EXPECT_EQ(OverrideShape(), Qt::BitmapCursor);  // the service takes its override with it
}

}  // namespace
