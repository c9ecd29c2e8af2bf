// Colours as the game holds them (red + 256 * green + 65536 * blue) and as Qt holds them.
#pragma once

#include <QColor>
#include <QRgb>
#include <cstdint>

namespace platform {

inline QRgb ToQRgb(int32_t c) { return qRgb(c & 255, (c >> 8) & 255, (c >> 16) & 255); }
inline QColor ToQColor(int32_t c) { return QColor(c & 255, (c >> 8) & 255, (c >> 16) & 255); }
// The alpha byte of a pixel never counts.
inline int32_t FromQRgb(QRgb p) { return qRed(p) + 256 * qGreen(p) + 65536 * qBlue(p); }

}  // namespace platform
