// The table view: the empty table, the ball sprites, the table's back buffer with its repaint
// tiles, and the foul sign. It reads the game it draws and writes nothing of it but where
// each ball was last drawn.
#pragma once

#include <QImage>
#include <QSize>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "graphics/backbuff.h"
#include "graphics/stretch_sprite.h"
#include "graphics/tile_grid.h"
#include "platform/picture_box.h"
#include "rules/game.h"

class TableView {
 public:
  // dataFolder: where the pictures are read, kept by the window that owns the view.
  TableView(Game& game, const std::string& dataFolder);
  TableView(const TableView&) = delete;
  TableView& operator=(const TableView&) = delete;

  const Game& game;
  const std::string& DataFolder;

  // ---- Controls, made by the window (app/holder.cpp) ----------------------------------------
  platform::PictureBox* Table = nullptr;       // the visible table picture
  platform::PictureBox* Tableback = nullptr;   // hidden: the empty table is composed here
  platform::PictureBox* Wood = nullptr;        // hidden: receives the table picture file
  platform::PictureBox* BallGen = nullptr;     // hidden: ball images are rendered here

  // ---- Back buffer and blits (graphics/paint_surface.cpp) ----------------------------------
  std::unique_ptr<Backbuff> TableBackBuffer;   // the back buffer of Table, new at every layout
  // The one blit into a back buffer: source rectangle (sx, sy, sw, sh) onto destination
  // rectangle (x, y, w, h), in pixels, black optionally transparent. A target that is the
  // table back buffer has the tiles under the destination marked, copied or not.
  void PaintSurfaceToBackBuffer(platform::Surface* target, const platform::Surface* source,
                                int32_t x, int32_t y, int32_t w, int32_t h, int32_t sx,
                                int32_t sy, int32_t sw, int32_t sh, bool BlackTransparent);

  // ---- Repaint tiles (graphics/present_tiles.cpp) ---------------------------------------
  TileGrid Tiles;
  // Copies every marked tile from the table back buffer to Table and clears the marks.
  void PresentDirtyTiles();
  // The marked tiles copied from the back buffer to the table window, not yet shown.
  void CopyDirtyTiles();
  // The paint event of Table: every tile marked, then presented.
  void Table_Paint();

  // ---- Fit and scale (graphics/table_layout.cpp) ----------------------------------------
  // The table picture as large as fits W x H pixels with the table's proportions, centred
  // across a window windowWidth wide, near its top; a new back buffer, tile grid and
  // background, in table units.
  void FitTable(int windowWidth, int windowHeight, int32_t W, int32_t H);
  // The picture of a table length x width as large as fits W x H pixels with its proportions.
  static QSize FittedPicture(int32_t W, int32_t H, int32_t length, int32_t width);
  // The standard table, and the radius of its pool and nine-ball balls, in table units.
  static constexpr int32_t StandardTableLength = 100000, StandardTableWidth = 50000;
  static constexpr int32_t StandardPoolBallRadius = 1300;
  QSize StandardPicture;                       // the standard table's picture in the last room
  // Table units to pixels of Table.
  int16_t TableXToPicture(int32_t x) const;
  int16_t TableYToPicture(int32_t y) const;

  // ---- The empty table (graphics/table_background.cpp) ----------------------------------
  int32_t ClothColour = 0;
  std::unique_ptr<StretchSprite> TableImage;   // the composed empty table
  // The empty table is drawn as a designed table's: its wood under the cloth polygon.
  bool DesignedTablePicture() const { return !game.LoadedDesignFile.empty() || game.DesignedTableInUse; }
  void SetClothColour();
  void DrawTableBackground();
  void DrawTableBase();                        // into the table back buffer
  void DrawTableBase(Backbuff& target);
  void DrawTableBase(platform::PictureBox& target);   // a picture box in table units
  void DrawPockets(platform::PictureBox& target);
  void DrawPocket(platform::PictureBox& target, int16_t i);
  void DrawBaulkLine(platform::PictureBox& target);

  // ---- Ball sprites (graphics/ball_sprites.cpp) ------------------------------------------
  int16_t BallRadiusPixels = 0;                // radius of every ball sprite
  // Ball i's sprite; slot 0 is a flat disc in the cloth colour.
  std::vector<std::unique_ptr<StretchSprite>> BallSprites;
  // The score panel's pool and nine-ball icons: ball i's picture at the radius the standard
  // table's balls have in the same room, whatever the scale of a designed table.
  int16_t PanelBallRadiusPixels = 0;
  std::vector<std::unique_ptr<StretchSprite>> PanelBallSprites;
  // The radius of a ball sprite: a ball of the given radius on a table `length` long drawn
  // w x h pixels, at least one pixel and no larger than the picture fits.
  static int16_t SpriteRadius(int32_t ballRadius, int32_t length, int w, int h);
  std::unique_ptr<StretchSprite> StripesSprite, SpotsSprite;   // the marking sheets
  // A sheet may hold one block of 17 x 17 cells for each ball number, stacked downwards.
  static constexpr int32_t MarkingBlockPitch = 375;
  // The marking sheet of ball i (none for the cue ball and snooker balls), and the top row
  // of the block of cells that carries the ball's own number.
  const StretchSprite* MarkingSheetFor(int16_t i, int32_t& blockTop) const;
  void CreateBallSprites();
  // The ball pictures the sprites in use were made from, by colour, radius (negative: the
  // flat disc) and cloth colour: balls alike share one, and a rebuild renders again only
  // those it has not got.
  struct RenderedBall {
    int32_t Colour, Radius, Cloth;
    QImage Picture;
  };
  std::vector<RenderedBall> RenderedBalls;
  // Renders a ball of radius r pixels into BallGen (r < 0: a flat disc).
  void GenerateBallBitmap(int32_t Colour, int32_t r);
  // Paints a shaded ball (or a flat disc) filling the square picture box Pb.
  static void Render1ball(platform::PictureBox& Pb, int32_t Colour, int32_t bgcolour, bool SOLID);

  // ---- Ball drawing (graphics/ball_drawing.cpp) -----------------------------------------
  void DrawBall(int i);                        // into the table back buffer
  void DrawBall(Backbuff& target, int i);
  void DrawBall(platform::PictureBox& target, int i) const;   // the close-up, in table units
  void EraseBall(int i);
  void DrawBalls();
  void DrawBalls(Backbuff& target);
  void DrawBalls(platform::PictureBox& target) const;
  // A lighter form of a colour for lines in a ball's colour.
  static int32_t BrightenColour(int32_t c);

  // ---- Foul sign (graphics/foul_sign.cpp) -----------------------------------------------
  std::unique_ptr<StretchSprite> FoulSign;
  void PaintFoulSign();

 private:
  // The one engine record the view writes: ball i drawn where it stands now, so that erasing
  // it later clears the square it was drawn in.
  std::function<void(int)> SetDrawnPlace;
};
