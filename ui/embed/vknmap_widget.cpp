/*
 * Keeps property values as text in the container until the control is needed, then builds the
 * control over that same container and has it load them. Control() makes that switch once, whether
 * reached through showEvent, Map() or a direct call. Before it, the property getters and setters
 * work on the stored text; after it they go through the live map, whose own rules then apply.
 */
#include "ui/embed/vknmap_widget.h"

#include <QShowEvent>
#include <QVBoxLayout>

#include "base/errors.h"
#include "base/text_number.h"
#include "control/vknmap.h"
#include "ui/embed/folder_library_loader.h"
#include "ui/map_control/map_control_widget.h"
#include "ui/map_control/map_view_area.h"
#include "ui/platform/qt_clipboard.h"
#include "ui/platform/qt_cursor_service.h"
#include "ui/platform/qt_image_loader.h"
#include "ui/platform/qt_prompt_service.h"
#include "ui/platform/qt_settings_store.h"
#include "ui/platform/qt_timer_service.h"

namespace vkn {

struct VKNMapWidget::OwnServices {
  explicit OwnServices(const std::string& libraryFolder)
      : libraries(libraryFolder.empty()
                      ? std::make_unique<plat::PosixLibraryLoader>()
                      : std::make_unique<plat::FolderLibraryLoader>(libraryFolder)) {}

  plat::QtTimerService timers;
  plat::QtSettingsStore settings;
  std::unique_ptr<plat::PosixLibraryLoader> libraries;
  plat::QtPromptService prompts;
  plat::QtClipboard clipboard;
  plat::QtImageLoader images;
  plat::QtCursorService cursor;
  // Copies libraries.get() while the struct is being built, so this member must stay declared
  // after libraries.
  plat::Services services{&timers,    &settings, libraries.get(), &prompts,
                          &clipboard, &images,   &cursor};
};

VKNMapWidget::VKNMapWidget(QWidget* parent) : VKNMapWidget(false, std::string(), parent) {}

VKNMapWidget::VKNMapWidget(bool designMode, const std::string& libraryFolder, QWidget* parent)
    : QWidget(parent),
      services_(std::make_unique<OwnServices>(libraryFolder)),
      container_(!designMode, 0) {
  setObjectName("VKNMap1");
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  // Seeds all three entries, so that a control made before any setter ran still finds a value for
  // each.
  container_.WriteProperty(kPropFlags, "0");
  container_.WriteProperty(kPropStartupFile, "");
  container_.WriteProperty(kPropConfiguration, "");
  setMinimumSize(64, 48);
}

// The control ends before the services and the container it uses.
VKNMapWidget::~VKNMapWidget() {
  // Deleted by hand because the QWidget base would delete this child only after services_ and
  // container_ are gone.
  delete control_;
  control_ = nullptr;
}

void VKNMapWidget::SetPropertyChangedHandler(WidgetContainer::ChangeHandler handler) {
  container_.SetChangeHandler(std::move(handler));
}

MapControlWidget& VKNMapWidget::Control() {
  if (!control_) {
    // The object name and events_ are taken here once; a later change to either is not passed on
    // by this class.
    container_.SetControlName(objectName().toStdString());
    control_ = new MapControlWidget(services_->services, &container_, events_, this);
    layout()->addWidget(control_);
    services_->cursor.SetTarget(control_->MapView());
    // Comes last: control_ is already set, so a call back into Control() during the load returns
    // this control instead of making a second one.
    control_->Map().Load();
  }
  return *control_;
}

VKNMap& VKNMapWidget::Map() {
  return Control().Map();
}

void VKNMapWidget::showEvent(QShowEvent* event) {
  Control();
  QWidget::showEvent(event);
}

// --- Stored properties ---------------------------------------------------------------------------

int VKNMapWidget::Flags() const {
  if (control_) return control_->Map().Flags();
  return TextToIntOr(container_.ReadProperty(kPropFlags).value_or("0"), 0);
}

void VKNMapWidget::SetFlags(int flags) {
  if (!control_) {
    container_.WriteProperty(kPropFlags, std::to_string(flags));
  } else if (flags != control_->Map().Flags()) {
    control_->Map().SetFlags(flags);
  }
}

QString VKNMapWidget::StartupFile() const {
  if (control_) return QString::fromStdString(control_->Map().StartupFile());
  return QString::fromStdString(container_.ReadProperty(kPropStartupFile).value_or(""));
}

void VKNMapWidget::SetStartupFile(const QString& path) {
  const std::string text = path.toStdString();
  if (!control_) {
    container_.WriteProperty(kPropStartupFile, text);
    return;
  }
  if (text == control_->Map().StartupFile()) return;
  try {
    control_->Map().SetStartupFile(text);
  } catch (const VknError&) {
    // A running control keeps the file it started with.
  }
}

// Reading a live control also writes: Save() refreshes the container, which is then read as it is
// before the control exists.
QString VKNMapWidget::Configuration() const {
  if (!control_) {
    return QString::fromStdString(container_.ReadProperty(kPropConfiguration).value_or(""));
  }
  // What the control stores: its configuration, or a stored text it could not read.
  control_->Map().Save();
  return QString::fromStdString(container_.ReadProperty(kPropConfiguration).value_or(""));
}

void VKNMapWidget::SetConfiguration(const QString& text) {
  const std::string value = text.toStdString();
  if (!control_) {
    container_.WriteProperty(kPropConfiguration, value);
    return;
  }
  if (text == Configuration()) return;
  // A trial run on a scratch object, so a text that fails leaves the map untouched. The vkn:: is
  // needed because the member function Configuration hides the type here.
  vkn::Configuration parsed;
  if (!parsed.ConfigFromText(value, nullptr)) return;
  // Through the control's own replacement: on a map being edited it is a step to undo.
  VKNMap& map = control_->Map();
  // Starts from the map's present configuration and reads the accepted text over it.
  vkn::Configuration next = map.Configuration();
  next.ConfigFromText(value, nullptr);
  map.ReplaceConfiguration(std::move(next));
}

}  // namespace vkn
