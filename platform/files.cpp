/*
 * Reads files by path through Qt: a check for plain, visible files, a whole-file read, and picture
 * loading that converts every decoded image to 32-bit RGB. LoadPictureOnce keeps one map for the
 * run, keyed by path, and calls LoadPicture only on a miss.
 */
#include "platform/files.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <map>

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

QImage LoadPictureOnce(const std::string& path) {
  struct Entry {
    qint64 size;
    QDateTime modified;
    QImage picture;
  };
  static std::map<std::string, Entry> pictures;
  const QFileInfo info(QString::fromStdString(path));
  if (!info.isFile()) return {};
  auto it = pictures.find(path);
  // A hit needs both the size and the modification time to match. A file that no longer decodes is
  // erased from the map, so its old picture is never returned.
  if (it != pictures.end() && it->second.size == info.size() && it->second.modified == info.lastModified())
    return it->second.picture;
  QImage picture = LoadPicture(path);
  if (picture.isNull()) {
    pictures.erase(path);
    return {};
  }
  pictures[path] = Entry{info.size(), info.lastModified(), picture};
  return picture;
}

}  // namespace platform
