// The map control in Qt Designer's widget box: Designer makes its widgets in design mode, with
// the engine and language libraries of the folder above the plug-in's; a program loading forms
// (QUiLoader) gets controls in user mode. The task menu offers the property page "Session".
#pragma once

#include <QObject>
#include <QtUiPlugin/QDesignerCustomWidgetInterface>

namespace vkn {

class VknMapPlugin : public QObject, public QDesignerCustomWidgetInterface {
  Q_OBJECT
  Q_PLUGIN_METADATA(IID "org.qt-project.Qt.QDesignerCustomWidgetInterface")
  Q_INTERFACES(QDesignerCustomWidgetInterface)

 public:
  explicit VknMapPlugin(QObject* parent = nullptr);

  QString name() const override;
  QString group() const override;
  QString toolTip() const override;
  QString whatsThis() const override;
  QString includeFile() const override;
  QIcon icon() const override;
  bool isContainer() const override { return false; }
  QString domXml() const override;
  QWidget* createWidget(QWidget* parent) override;
  bool isInitialized() const override { return core_ != nullptr; }
  // Only Designer calls it: what is made afterwards is for a form being designed.
  void initialize(QDesignerFormEditorInterface* core) override;

 private:
  QDesignerFormEditorInterface* core_ = nullptr;
};

}  // namespace vkn
