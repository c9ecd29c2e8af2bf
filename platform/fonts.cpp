#include "platform/fonts.h"

#include <QFontDatabase>
#include <QHash>
#include <algorithm>
#include <cmath>

namespace platform {

QString FontFamilyFor(std::string_view name) {
  const QString asked = QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size()));
  const QString key = asked.trimmed().toLower();
  static const struct { const char* face; const char* family; } map[] = {
      {"times new roman", "Liberation Serif"}, {"times", "Liberation Serif"},
      {"arial", "Liberation Sans"},            {"ms sans serif", "Liberation Sans"},
      {"helvetica", "Liberation Sans"},        {"courier new", "Liberation Mono"},
  };
  for (const auto& m : map)
    if (key == QLatin1String(m.face)) {
      // Without the Liberation faces the name goes to the system's own matching. Asking the
      // font database resolves aliases through fontconfig, far too slow for every text drawn:
      // the answer is kept for the run.
      static QHash<const char*, bool> installed;
      auto known = installed.constFind(m.family);
      if (known == installed.constEnd())
        known = installed.insert(m.family, QFontDatabase::hasFamily(QString::fromLatin1(m.family)));
      return *known ? QString::fromLatin1(m.family) : asked;
    }
  return asked;
}

QFont MakeFont(std::string_view name, bool bold, double points, int dpi) {
  QFont f(FontFamilyFor(name));
  f.setBold(bold);
  const double px = points * (dpi > 0 ? dpi : 96) / 72.0;
  f.setPixelSize(std::isfinite(px) ? std::clamp(static_cast<int>(std::nearbyint(px)), 1, 4096) : 1);
  f.setStyleStrategy(QFont::NoAntialias);
  return f;
}

}  // namespace platform
