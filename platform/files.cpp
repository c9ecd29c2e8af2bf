#include "platform/files.h"

#include <QFile>
#include <QFileInfo>
#include <QImageReader>

namespace platform {

bool FileExists(const std::string& path) {
  const QFileInfo f(QString::fromStdString(path));
  return f.isFile() && !f.isHidden();
}

std::optional<std::vector<uint8_t>> ReadAll(const std::string& path) {
  QFile f(QString::fromStdString(path));
  if (!f.open(QIODevice::ReadOnly)) return std::nullopt;
  const QByteArray bytes = f.readAll();
  return std::vector<uint8_t>(bytes.begin(), bytes.end());
}

QImage LoadPicture(const std::string& path) {
  if (!FileExists(path)) return {};
  QImageReader reader(QString::fromStdString(path));
  const QImage img = reader.read();
  if (img.isNull()) return {};
  return img.convertToFormat(QImage::Format_RGB32);
}

}  // namespace platform
