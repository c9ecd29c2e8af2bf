#include "platform/settings.h"

#include <QSettings>

namespace platform {

namespace {

QString Q(std::string_view s) { return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())); }

QString Key(std::string_view section, std::string_view key) { return Q(section) + "/" + Q(key); }

QSettings Store() {
  return QSettings(QSettings::IniFormat, QSettings::UserScope, "Plimberstone", "Plimberstone");
}

}  // namespace

std::string Settings::GetSetting(std::string_view section, std::string_view key,
                                 std::string_view defaultValue) {
  QSettings s = Store();
  const QVariant v = s.value(Key(section, key));
  if (!v.isValid()) return std::string(defaultValue);
  return v.toString().toStdString();
}

void Settings::SaveSetting(std::string_view section, std::string_view key, std::string_view value) {
  QSettings s = Store();
  s.setValue(Key(section, key), Q(value));
  // Written at once: the program may end without returning to its event loop.
  s.sync();
}

}  // namespace platform
