// A main window on a temporary data folder of the test's own pictures, with scripted
// dialogs, for pixel checks of the table view.
#pragma once

#include <gtest/gtest.h>

#include <QImage>
#include <QTemporaryDir>
#include <memory>
#include <string>

#include "app/holder.h"
#include "platform/colour.h"
#include "platform/scripted_dialogs.h"

namespace viewtest {

inline QImage Solid(int w, int h, int32_t colour) {
  QImage img(w, h, QImage::Format_RGB32);
  img.fill(platform::ToQRgb(colour));
  return img;
}

// A marking sheet of 17 x 17 cells on the 22-pixel pitch, each cell a square of its own
// colour (red = 10 c + 1, green = 10 r + 1, blue 200) inside a black border.
inline QImage MarkingSheet() {
  QImage img = Solid(375, 375, 0);
  for (int c = 0; c <= 16; ++c)
    for (int r = 0; r <= 16; ++r)
      for (int x = 4; x < 19; ++x)
        for (int y = 4; y < 19; ++y)
          img.setPixel(22 * c + x, 22 * r + y, qRgb(10 * c + 1, 10 * r + 1, 200));
  return img;
}

// Window is the main window's class: Holder, or a test's own kind of it.
template <class Window>
struct BasicViewFixture : ::testing::Test {
  platform::ScopedDialogs dialogs;
  QTemporaryDir data;
  std::unique_ptr<Window> holder = std::make_unique<Window>();
  Window& h = *holder;

  BasicViewFixture() {
    h.DataFolder = data.path().toStdString() + "/";
    // Showing the window lays it out at the size the test gives, not at a stored placement.
    h.PlacementRestored = true;
  }

  void Save(const std::string& name, const QImage& img, const char* format = nullptr) {
    ASSERT_TRUE(img.save(QString::fromStdString(h.DataFolder + name), format));
  }

  // A standard table of the family, its cloth colour set and the background composed.
  void SetUpGame(int32_t family, bool shortSnooker = false) {
    h.game.GameFamily = family;
    h.game.SetChosenGame(shortSnooker ? Game::GameChoice::ShortSnooker : Game::GameChoice::FullSnooker);
    h.game.table.SetStandardTableFields();
    h.game.SetupBalls();
    h.game.SetupCushions();
    h.game.SetupPockets();
    h.game.SetTableSize();
  }

  // The client area made w x ht pixels (the menu bar comes on top), then laid out.
  void Layout(int w, int ht) {
    h.resize(w, ht);
    h.resize(w, ht + (ht - h.ScaleHeight()));
    h.LayoutTable();
  }

  int32_t Back(int x, int y) {
    return platform::FromQRgb(h.view.TableBackBuffer->BackBuffer->Image().pixel(x, y));
  }
  // The pixel of the back buffer under a point in table units.
  int32_t BackAt(double tx, double ty) {
    return Back(h.TableXToPicture(static_cast<int32_t>(tx)), h.TableYToPicture(static_cast<int32_t>(ty)));
  }
  int32_t Screen(int x, int y) { return platform::FromQRgb(h.view.Table->ScreenImage().pixel(x, y)); }
  void ClearMarks() {
    for (int r = 0; r < TileGrid::Rows; ++r)
      for (int c = 0; c < TileGrid::Cols; ++c) h.view.Tiles.At(r, c).Dirty = false;
  }
};

using ViewFixture = BasicViewFixture<Holder>;

}  // namespace viewtest
