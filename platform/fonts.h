// Fonts by the names the game asks for: the Windows faces mapped to the metric-compatible
// Liberation faces, so that text keeps the widths it was laid out for.
#pragma once

#include <QFont>
#include <QString>
#include <string_view>

namespace platform {

// The installed family that stands in for a face name ("Times New Roman", "Arial", ...);
// any other name is kept as it is.
QString FontFamilyFor(std::string_view name);
// A font of the given face, weight and size in points, for a device of the given dots per
// inch: drawn without smoothing, as the game's pictures are.
QFont MakeFont(std::string_view name, bool bold, double points, int dpi);

}  // namespace platform
