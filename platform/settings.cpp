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
  SaveSettings(section, {{key, std::string(value)}});
}

void Settings::SaveSettings(std::string_view section,
                            std::initializer_list<std::pair<std::string_view, std::string>> values) {
  QSettings s = Store();
  bool changed = false;
  for (const auto& [key, value] : values) {
    const QString k = Key(section, key), v = Q(value);
    // A value the file holds already is not written again: each write replaces the whole
    // file and waits for the disk.
    if (s.value(k) == QVariant(v)) continue;
    s.setValue(k, v);
    changed = true;
  }
  // Written at once: the program may end without returning to its event loop.
  if (changed) s.sync();
}

}  // namespace platform
