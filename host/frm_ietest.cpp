#include "host/frm_ietest.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QMenu>
#include <QResizeEvent>
#include <QScreen>

#include "control/vknmap.h"
#include "document/configuration.h"
#include "host/ambient_locale.h"
#include "host/close_prompt.h"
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

  // The form's Load event.
  setWindowTitle(QString::fromStdString(ThisProduct().fileDescription));
  PlaceOnScreen();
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
