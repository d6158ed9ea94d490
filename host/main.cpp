// vknprevw10: the standalone host, one map control filling its window.
#include <QApplication>
#include <QCommandLineParser>
#include <QTimer>
#include <exception>

#include "control/process_state.h"
#include "host/frm_ietest.h"
#include "platform/posix_library.h"
#include "ui/dialogs/product_info.h"
#include "ui/grid/property_slots.h"
#include "ui/map_control/map_control_widget.h"
#include "ui/map_control/map_view_area.h"
#include "ui/platform/qt_clipboard.h"
#include "ui/platform/qt_cursor_service.h"
#include "ui/platform/qt_image_loader.h"
#include "ui/platform/qt_prompt_service.h"
#include "ui/platform/qt_settings_store.h"
#include "ui/platform/qt_timer_service.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  // Dialogs are titled with the program's name, not its file name.
  QGuiApplication::setApplicationDisplayName(
      QString::fromStdString(vkn::ThisProduct().fileDescription));
  QCoreApplication::setApplicationVersion(
      QString::fromStdString(vkn::VersionText(vkn::ThisProduct())));

  QCommandLineParser parser;
  parser.setApplicationDescription("Lay out battle maps and run engagements on them.");
  parser.addHelpOption();
  parser.addVersionOption();
  parser.addPositionalArgument("FILE.vkm", "A map file to open in place of the new map.",
                               "[FILE.vkm]");
  parser.process(app);

  plat::QtTimerService timers;
  plat::QtSettingsStore settings;
  plat::PosixLibraryLoader libraries;
  plat::QtPromptService prompts;
  plat::QtClipboard clipboard;
  plat::QtImageLoader images;
  plat::QtCursorService cursor;
  plat::Services services{&timers, &settings, &libraries, &prompts, &clipboard, &images, &cursor};

  // The property grid's table of rows, once for every grid of the process.
  vkn::FillPropertySlots();
  try {
    vkn::ProcessState::Instance().ReadIetFlags(settings);
  } catch (const std::exception&) {
    // The scripting-safety answers keep their defaults.
  }

  vkn::FrmIETest form(services);
  cursor.SetTarget(form.VKNMap1()->MapView());
  form.show();
  // Once the window is up, so that a map that cannot be opened is reported over it.
  if (const QStringList files = parser.positionalArguments(); !files.isEmpty()) {
    const std::string path = files.front().toStdString();
    QTimer::singleShot(0, &form, [&form, path] { form.OpenMapFile(path); });
  }
  return app.exec();
}
