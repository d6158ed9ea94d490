// VKNMapWidget: the map control as a widget any Qt form can hold, made by a form designer or by
// a program that loads forms (QUiLoader, uic). Its three stored properties are Qt properties;
// the control comes up with them when the widget is first shown, with its own Qt platform
// services. Made for a designer (design mode) it shows the design-time control, and the property
// page "Session" edits it.
#pragma once

#include <QString>
#include <QWidget>
#include <memory>
#include <string>

#include "ui/embed/widget_container.h"

namespace plat {
class LibraryLoader;
struct Services;
}  // namespace plat

namespace vkn {

class MapControlWidget;
class MapEvents;
class VKNMap;

class VKNMapWidget : public QWidget {
  Q_OBJECT
  Q_PROPERTY(int Flags READ Flags WRITE SetFlags)
  Q_PROPERTY(QString StartupFile READ StartupFile WRITE SetStartupFile)
  Q_PROPERTY(QString Configuration READ Configuration WRITE SetConfiguration)

 public:
  // In user mode, with the engine and language libraries beside the program.
  explicit VKNMapWidget(QWidget* parent = nullptr);
  // libraryFolder holds the engine and language libraries (empty: beside the program).
  VKNMapWidget(bool designMode, const std::string& libraryFolder, QWidget* parent = nullptr);
  ~VKNMapWidget() override;

  // The stored properties: those given so far until the control is there, then the control's.
  int Flags() const;
  void SetFlags(int flags);
  QString StartupFile() const;
  // A running control keeps its start-up file (it is a design-time property).
  void SetStartupFile(const QString& path);
  QString Configuration() const;
  // A text that does not parse changes nothing.
  void SetConfiguration(const QString& text);

  bool DesignMode() const { return !container_.UserMode(); }
  // Events go to listener (not owned) once the control is made; call before it is shown.
  void SetEvents(MapEvents* listener) { events_ = listener; }
  // The control asks its container to save a property it changed itself (the configuration
  // editor, the property page): handler hears its name.
  void SetPropertyChangedHandler(WidgetContainer::ChangeHandler handler);

  // The control, made and loaded with the properties given so far on first use.
  MapControlWidget& Control();
  bool HasControl() const { return control_ != nullptr; }
  VKNMap& Map();

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  struct OwnServices;

  std::unique_ptr<OwnServices> services_;
  WidgetContainer container_;
  MapEvents* events_ = nullptr;
  MapControlWidget* control_ = nullptr;
};

}  // namespace vkn
