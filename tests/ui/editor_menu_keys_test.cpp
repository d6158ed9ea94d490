// The Applications key opens a view's context menu where the mouse cursor stands, as a right
// click there would, wherever the view sits in the control.
#include <QCursor>

#include "tests/ui/editor_fixture.h"
#include "ui/views/battle_log_view.h"
#include "ui/views/texture_palette_view.h"

namespace vkn::test {
namespace {

struct MenuKeyCase {
  const char* name;
  QWidget* (*view)(MapControlWidget&);
};

class MenuKeyTest : public EditorTest, public ::testing::WithParamInterface<MenuKeyCase> {};

TEST_P(MenuKeyTest, OpensTheMenuAtTheMouseCursor) {
  OpenEditor(kEditorRunConfig, 760, 540);
  QWidget* view = GetParam().view(*widget_);
  ASSERT_TRUE(view->isVisible());
  view->setFocus();
  const QPoint cursor = view->mapToGlobal(QPoint(view->width() / 3, 12));
  QCursor::setPos(cursor);
  ASSERT_EQ(QCursor::pos(), cursor);
  QPoint at;
  QTimer::singleShot(0, [&at] {
    if (QWidget* popup = QApplication::activePopupWidget()) {
      at = popup->pos();
      popup->close();
    }
  });
  QTest::keyClick(view, Qt::Key_Menu);
  EXPECT_EQ(at, cursor);
}

INSTANTIATE_TEST_SUITE_P(
    Views, MenuKeyTest,
    ::testing::Values(
        MenuKeyCase{"OutputList", [](MapControlWidget& w) -> QWidget* { return w.LogView(); }},
        MenuKeyCase{"TexturePalette",
                    [](MapControlWidget& w) -> QWidget* { return w.EditingViews()->Palette(); }}),
    [](const ::testing::TestParamInfo<MenuKeyCase>& info) { return info.param.name; });

}  // namespace
}  // namespace vkn::test
