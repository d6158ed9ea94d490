// The toolbox `lvTbx` on screen: the tools and the map's templates with their small icons, the
// current tool highlighted. A click picks a tool, a double click on one after the Pointer makes it
// sticky (it stays after creating a unit), Escape goes back to the Pointer. The items and the
// current tool are the Toolbox's; the list shows them again whenever they change.
#pragma once

#include <QListWidget>

namespace vkn {

class Toolbox;

class ToolboxView : public QListWidget {
  Q_OBJECT

 public:
  // The toolbox must outlive the view's use of it: it is the map view controller's.
  explicit ToolboxView(Toolbox& toolbox, QWidget* parent = nullptr);
  ~ToolboxView() override;

  // The toolbox's items and current tool shown anew.
  void ShowItems();

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;

 private:
  void ShowCurrent();

  Toolbox& toolbox_;
  bool showing_ = false;
  // The release that ends a double click would count as one more single click.
  bool afterDoubleClick_ = false;
};

}  // namespace vkn
