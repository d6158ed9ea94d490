/*
 * Offers the map control to form tools and ties the widgets it makes to Designer. The state that
 * matters is core_: initialize sets it, and createWidget takes a set core_ as design mode, so the
 * order of these two calls decides what kind of widget results. In design mode a property the
 * widget changes by itself travels through its handler to ReportToDesigner and on to the form
 * window. The Session menu is registered once, in initialize.
 */
#include "designer/vknmap_plugin.h"

#include <dlfcn.h>

#include <QIcon>
#include <QPainter>
#include <QPixmap>
#include <QtDesigner/QDesignerFormEditorInterface>
#include <QtDesigner/QDesignerFormWindowCursorInterface>
#include <QtDesigner/QDesignerFormWindowInterface>
#include <QtDesigner/QExtensionManager>
#include <filesystem>
#include <memory>
#include <string>

#include "designer/session_task_menu.h"
#include "ui/embed/vknmap_widget.h"

namespace vkn {
namespace {

// The plug-in lies in <folder>/designer; the libraries a control loads lie in <folder>.
std::string LibraryFolder() {
  Dl_info info{};
  // The address of a function in this library makes dladdr name the file the plug-in was loaded
  // from. Two steps up drop the file name and its folder: /opt/app/designer/plugin.so gives
  // /opt/app. On failure the result is empty.
  if (!dladdr(reinterpret_cast<void*>(&LibraryFolder), &info) || !info.dli_fname) return {};
  return std::filesystem::path(info.dli_fname).parent_path().parent_path().string();
}

// A property the control changed itself goes through the form window's cursor, so Designer
// records it (undo, the form's changed mark) and writes it to the form.
void ReportToDesigner(VKNMapWidget* widget, const std::string& name) {
  // Setting the property through the cursor writes it to the widget, which may report a change
  // again; the flag ends that loop at the first round.
  static bool reporting = false;
  if (reporting) return;
  QDesignerFormWindowInterface* form = QDesignerFormWindowInterface::findFormWindow(widget);
  if (!form || !form->cursor()) return;
  reporting = true;
  form->cursor()->setWidgetProperty(widget, QString::fromStdString(name),
                                    widget->property(name.c_str()));
  reporting = false;
}

}  // namespace

VknMapPlugin::VknMapPlugin(QObject* parent) : QObject(parent) {}

QString VknMapPlugin::name() const {
  // Must stay the full class name with its namespace, the same as the class in domXml, as Designer
  // matches the two.
  return "vkn::VKNMapWidget";
}

QString VknMapPlugin::group() const {
  return "Vornakon";
}

QString VknMapPlugin::toolTip() const {
  return "Vornakon map control";
}

QString VknMapPlugin::whatsThis() const {
  return "The Vornakon battle-map control with its editor. Its stored properties are Flags, "
         "StartupFile and Configuration; its task menu opens the page Session.";
}

QString VknMapPlugin::includeFile() const {
  return "ui/embed/vknmap_widget.h";
}

QIcon VknMapPlugin::icon() const {
  // The product mark's colours: a black field with a highlight border.
  QPixmap pixmap(22, 22);
  pixmap.fill(Qt::black);
  QPainter painter(&pixmap);
  painter.setPen(QColor(0, 120, 215));
  painter.drawRect(0, 0, 21, 21);
  painter.setPen(Qt::white);
  painter.drawText(pixmap.rect(), Qt::AlignCenter, "V");
  return QIcon(pixmap);
}

QString VknMapPlugin::domXml() const {
  return "<ui language=\"c++\">\n"
         " <widget class=\"vkn::VKNMapWidget\" name=\"VKNMap1\">\n"
         "  <property name=\"geometry\">\n"
         "   <rect><x>0</x><y>0</y><width>480</width><height>320</height></rect>\n"
         "  </property>\n"
         "  <property name=\"Flags\"><number>0</number></property>\n"
         " </widget>\n"
         "</ui>\n";
}

QWidget* VknMapPlugin::createWidget(QWidget* parent) {
  const bool designMode = core_ != nullptr;
  auto* widget = new VKNMapWidget(designMode, LibraryFolder(), parent);
  if (designMode) {
    widget->SetPropertyChangedHandler(
        [widget](const std::string& name) { ReportToDesigner(widget, name); });
  }
  return widget;
}

void VknMapPlugin::initialize(QDesignerFormEditorInterface* core) {
  // A repeated call must not register a second menu factory. The factory has the manager as its
  // parent, which deletes it.
  if (core_) return;
  core_ = core;
  if (QExtensionManager* manager = core->extensionManager()) {
    manager->registerExtensions(new SessionTaskMenuFactory(manager),
                                Q_TYPEID(QDesignerTaskMenuExtension));
  }
}

}  // namespace vkn
