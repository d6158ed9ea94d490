// The task menu of a map control in Qt Designer: "Session..." opens the property page over the
// control (the first of the selection, the one the menu was opened on).
#pragma once

#include <QObject>
#include <QtDesigner/QDesignerTaskMenuExtension>
#include <QtDesigner/QExtensionFactory>

class QAction;

namespace vkn {

class VKNMapWidget;

class SessionTaskMenu : public QObject, public QDesignerTaskMenuExtension {
  Q_OBJECT
  Q_INTERFACES(QDesignerTaskMenuExtension)

 public:
  SessionTaskMenu(VKNMapWidget* widget, QObject* parent);

  QAction* preferredEditAction() const override { return session_; }
  QList<QAction*> taskActions() const override { return {session_}; }

 private:
  void ShowPage();

  VKNMapWidget* widget_;
  QAction* session_;
};

class SessionTaskMenuFactory : public QExtensionFactory {
  Q_OBJECT

 public:
  explicit SessionTaskMenuFactory(QExtensionManager* parent) : QExtensionFactory(parent) {}

 protected:
  QObject* createExtension(QObject* object, const QString& iid, QObject* parent) const override;
};

}  // namespace vkn
