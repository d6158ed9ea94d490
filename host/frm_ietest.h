// The standalone host form `frmIETest`: a resizable window, centred on the screen, whose one map
// control `VKNMap1` fills its client area; it answers three of the control's events the standard
// host's way. Its caption names the map and marks unsaved changes; a map file dropped on it is
// opened.
#pragma once

#include <QWidget>
#include <memory>
#include <string>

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
  // Opens the map file at path in place of the current map; a file that cannot be opened is
  // reported and the current map stays. True when the file was read.
  bool OpenMapFile(const std::string& path);

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dropEvent(QDropEvent* event) override;

 private:
  void PlaceOnScreen();
  void UpdateCaption();

  FormContainer container_;
  StandardHost handlers_;
  MapControlWidget* map_ = nullptr;
  // The form's invisible "&File" menu; its one item does nothing.
  QMenu* fileMenu_ = nullptr;
};

}  // namespace vkn
