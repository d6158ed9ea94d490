#include "host/frm_ietest.h"

#include <QCloseEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QGuiApplication>
#include <QMenu>
#include <QMimeData>
#include <QResizeEvent>
#include <QScreen>

#include "control/vknmap.h"
#include "document/configuration.h"
#include "host/ambient_locale.h"
#include "host/close_prompt.h"
#include "host/map_file_opening.h"
#include "host/window_caption.h"
#include "ui/dialogs/product_info.h"
#include "ui/map_control/map_control_widget.h"

namespace vkn {
namespace {

constexpr int kStartWidth = 1280;
constexpr int kStartHeight = 800;

std::string ProgramFolder(const plat::Services& services) {
  return services.libraries ? services.libraries->ProgramFolder() : std::string();
}

}  // namespace

FrmIETest::FrmIETest(plat::Services& services, QWidget* parent)
    : QWidget(parent), container_("VKNMap1", AmbientLocaleId(ProgramFolder(services))) {
  setObjectName("frmIETest");
  container_.SetProperty(kPropFlags, std::to_string(kFlagChangeableConfig));
  container_.SetProperty(kPropConfiguration, StandardConfigurationText());

  fileMenu_ = new QMenu("&File", this);
  fileMenu_->addAction("E&xit");

  map_ = new MapControlWidget(services, &container_, &handlers_, this);
  map_->setObjectName("VKNMap1");
  handlers_.Attach(map_->Map());
  map_->Map().Load();

  // The form's Load event names the program; from then on the map's name and its changes lead.
  setWindowTitle(QString::fromStdString(ThisProduct().fileDescription));
  connect(map_, &MapControlWidget::DocumentStateChanged, this, &FrmIETest::UpdateCaption);
  UpdateCaption();
  setAcceptDrops(true);
  PlaceOnScreen();
}

void FrmIETest::UpdateCaption() {
  const VKNMap& map = map_->Map();
  const std::string name = map.HasMap() ? map.Title() : std::string();
  setWindowTitle(
      QString::fromStdString(WindowCaption(name, map.IsDirty(), ThisProduct().fileDescription)));
}

bool FrmIETest::OpenMapFile(const std::string& path) {
  return OpenMapFileNamed(map_->Map(), path);
}

void FrmIETest::dragEnterEvent(QDragEnterEvent* event) {
  if (event->mimeData() && DroppedMapFile(*event->mimeData())) event->acceptProposedAction();
}

void FrmIETest::dropEvent(QDropEvent* event) {
  const std::optional<std::string> path =
      event->mimeData() ? DroppedMapFile(*event->mimeData()) : std::nullopt;
  if (!path) return;
  event->acceptProposedAction();
  OpenMapFile(*path);
}

// The control ends before the container and the handlers it reports to.
FrmIETest::~FrmIETest() {
  delete map_;
}

// About 1280 x 800, never larger than the screen's free area, centred on it.
void FrmIETest::PlaceOnScreen() {
  QSize size(kStartWidth, kStartHeight);
  QRect area(QPoint(0, 0), size);
  if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    area = screen->availableGeometry();
    size = size.boundedTo(area.size() * 9 / 10);
  }
  resize(size);
  move(area.center() - QPoint(size.width() / 2, size.height() / 2));
}

void FrmIETest::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  if (!isMinimized()) map_->setGeometry(0, 0, width(), height());
}

// The map is closed while the form is still on screen, after the one question that may keep it.
void FrmIETest::closeEvent(QCloseEvent* event) {
  if (!ConfirmWindowClose(map_->Map())) {
    event->ignore();
    return;
  }
  map_->Map().Hide();
  event->accept();
}

}  // namespace vkn
