/*
 * Gives a map widget in Designer a menu action that opens its property page, through a factory
 * Designer asks for the menu.
 */
#include "designer/session_task_menu.h"

#include <QAction>

#include "ui/embed/session_page.h"
#include "ui/embed/vknmap_widget.h"
#include "ui/platform/qt_prompt_service.h"

namespace vkn {

SessionTaskMenu::SessionTaskMenu(VKNMapWidget* widget, QObject* parent)
    : QObject(parent), widget_(widget), session_(new QAction("Session...", this)) {
  connect(session_, &QAction::triggered, this, &SessionTaskMenu::ShowPage);
}

void SessionTaskMenu::ShowPage() {
  // exec() returns when the page closes, so both objects can live on the stack; prompts comes
  // first because the page uses it.
  plat::QtPromptService prompts;
  ppgConfig page(widget_->Map(), &prompts, widget_->window());
  page.exec();
}

QObject* SessionTaskMenuFactory::createExtension(QObject* object, const QString& iid,
                                                 QObject* parent) const {
  if (iid != Q_TYPEID(QDesignerTaskMenuExtension)) return nullptr;
  if (auto* widget = qobject_cast<VKNMapWidget*>(object))
    return new SessionTaskMenu(widget, parent);
  return nullptr;
}

}  // namespace vkn
