/*
 * Reads and writes text values by application, section and key through short-lived QSettings
 * objects, opened afresh in each call. Read and Write build their path with the same escaping, so
 * a value is found again under the names it was written with.
 */
#include "ui/platform/qt_settings_store.h"

#include <QSettings>
#include <QString>

namespace plat {
namespace {

QString Q(const std::string& text) {
  return QString::fromStdString(text);
}

QSettings Open(const std::string& app) {
  return QSettings(QSettings::IniFormat, QSettings::UserScope, QtSettingsStore::kOrganisation,
                   Q(app));
}

// "/" and "\" nest groups in QSettings; a section or key never does here.
QString Escape(const std::string& name) {
  QString q = Q(name);
  // The percent sign goes first, or the ones added by the next two steps would be escaped again:
  // "a/b%" becomes "a%2Fb%25".
  q.replace(QLatin1Char('%'), QLatin1String("%25"));
  q.replace(QLatin1Char('/'), QLatin1String("%2F"));
  q.replace(QLatin1Char('\\'), QLatin1String("%5C"));
  return q;
}

QString KeyPath(const std::string& section, const std::string& key) {
  return Escape(section) + QLatin1Char('/') + Escape(key);
}

}  // namespace

std::optional<std::string> QtSettingsStore::Read(const std::string& app, const std::string& section,
                                                 const std::string& key) const {
  QSettings settings = Open(app);
  QString path = KeyPath(section, key);
  if (!settings.contains(path)) return std::nullopt;
  return settings.value(path).toString().toStdString();
}

void QtSettingsStore::Write(const std::string& app, const std::string& section,
                            const std::string& key, const std::string& value) {
  QSettings settings = Open(app);
  settings.setValue(KeyPath(section, key), Q(value));
  settings.sync();
}

std::string QtSettingsStore::FilePath(const std::string& app) {
  return Open(app).fileName().toStdString();
}

}  // namespace plat
