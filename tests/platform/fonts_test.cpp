// The game's face names resolve to the installed metric-compatible faces.
#include <gtest/gtest.h>

#include <QFontDatabase>
#include <QFontInfo>

#include "platform/fonts.h"

namespace {

TEST(Fonts, WindowsFacesMapToTheLiberationFaces) {
  const struct { const char* asked; const char* family; } cases[] = {
      {"times new roman", "Liberation Serif"}, {"Times New Roman", "Liberation Serif"},
      {"Arial", "Liberation Sans"},            {"MS Sans Serif", "Liberation Sans"},
      {"Courier New", "Liberation Mono"},      {"DejaVu Sans", "DejaVu Sans"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.asked);
    // The faces are installed by tools/dev.sh: without one the mapping would go unchecked.
    ASSERT_TRUE(QFontDatabase::hasFamily(c.family)) << c.family << " is not installed";
    EXPECT_EQ(platform::FontFamilyFor(c.asked), c.family);
    const QFont f = platform::MakeFont(c.asked, true, 12, 96);
    EXPECT_EQ(QFontInfo(f).family(), c.family);
    EXPECT_EQ(f.pixelSize(), 16);   // 12 points at 96 dots per inch
    EXPECT_TRUE(f.bold());
  }
}

}  // namespace
