// Files by path: whether a normal file exists, whole-file reads, pictures in and out.
#pragma once

#include <QImage>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace platform {

// A plain, visible file (not a folder, not a hidden file).
bool FileExists(const std::string& path);
std::optional<std::vector<uint8_t>> ReadAll(const std::string& path);
// A BMP or JPEG picture as a 32-bit RGB image; a null image when it cannot be read.
QImage LoadPicture(const std::string& path);
// The same, decoded once for the run: a later call for the file shares the image decoded
// then, unless the file has changed on disk since (its size or modification time).
QImage LoadPictureOnce(const std::string& path);

}  // namespace platform
