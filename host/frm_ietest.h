// The standalone host form `frmIETest`: a resizable window, centred on the screen, whose one map
// control `VKNMap1` fills its client area; it answers three of the control's events the standard
// host's way.
#pragma once

#include <QWidget>
#include <memory>

#include "control/standard_host.h"
#include "host/form_container.h"

class QMenu;

namespace plat {
struct Services;
}

namespace vkn {

class MapControlWidget;

class FrmIETest : public QWidget {
  Q_OBJECT

 public:
  // Creates VKNMap1 with the form's stored properties and delivers Load to it.
  explicit FrmIETest(plat::Services& services, QWidget* parent = nullptr);
  ~FrmIETest() override;

  MapControlWidget* VKNMap1() const { return map_; }

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  void PlaceOnScreen();

  FormContainer container_;
  StandardHost handlers_;
  MapControlWidget* map_ = nullptr;
  // The form's invisible "&File" menu; its one item does nothing.
  QMenu* fileMenu_ = nullptr;
};

}  // namespace vkn
