// The score panel under the table: the players' names, scores and the balls to play, the
// band behind it, and the ball icons, painted from the game it is given.
#pragma once

#include <QRect>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "graphics/backbuff.h"
#include "graphics/table_view.h"
#include "platform/form.h"
#include "platform/picture_box.h"
#include "rules/game.h"

class ScorePanel {
 public:
  // window: the main window, whose client area the panel and its band sit in.
  ScorePanel(const Game& game, TableView& view, platform::Form& window)
      : game(game), view(view), window(window) {}
  ScorePanel(const ScorePanel&) = delete;
  ScorePanel& operator=(const ScorePanel&) = delete;

  const Game& game;
  TableView& view;             // the ball sprites of the icons
  platform::Form& window;

  // ---- Controls, made by the window (graphics/pane_controls.cpp) -----------------------------
  platform::PictureBox* Panel = nullptr;        // the score panel under the table
  platform::PictureBox* ScoreBack = nullptr;    // hidden, sized to its picture: "Panel.jpg"
  platform::PictureBox* NextBallPB = nullptr;   // hidden: one ball icon at a time
  platform::PictureBox* Championshipupdate = nullptr;   // hidden: only its height counts
  std::unique_ptr<Backbuff> NextBallBuffer;     // the back buffer of the panel's ball icons

  // ---- Painting (graphics/score_panel.cpp, snooker_panel.cpp, pool_panel.cpp) -------------
  void PositionPanel();
  void PaintPanel();
  void PaintSnookerPanel();
  void DrawPanelNamesAndBalls();   // pool
  void PaintNineBallPanel();
  // "in hand" after the name of the player to shoot, while the cue ball is in hand.
  void PrintCueBallInHand();
  // Prints at the box's text position: a light copy down-right, a dark one up-left, the face.
  void PrintEmbossed(platform::PictureBox& pic, std::string_view text);
  // A text of the panel: centred on cx (on its first centredOn characters when fewer, the
  // rest running on to the right), its top at y, in the names' size or the small one; cut
  // with an ellipsis to `room` pixels when it is wider (a name; 0: never cut).
  struct PanelText {
    std::string text;
    double cx, y;
    bool big;
    size_t centredOn = std::string::npos;
    double room = 0;
  };
  // The panel's top line: the name of the player to shoot, or, once the game has stopped,
  // "Game over" when it has a result and "Game abandoned" when it was left without one.
  std::string TopLine() const;
  // The text as it is printed at the text height: cut to its room.
  std::string FittedText(const PanelText& t, int textHeight) const;
  // The rooms of the names: each seat's on its side, clear of the middle; the player to shoot
  // above them across the middle (in snooker, whose rows are close, between them).
  double SeatNameRoom() const { return 0.28 * Panel->width(); }
  double ShooterNameRoom() const { return (game.GameFamily == FamilySnooker ? 0.28 : 0.6) * Panel->width(); }
  // What a painter puts on the panel at a text height: its texts, and the squares of its ball
  // icons, whose size follows the text height (snooker) or the window's room for the table
  // (pool, nine-ball: the standard table's balls' size, whatever table is in play).
  struct PanelLayout {
    std::vector<PanelText> texts;
    std::vector<QRect> icons;
    bool iconsFollowText = false;
  };
  // The height the panel's text sizes follow (CH / 30 points for the big texts, CH / 50 for
  // the small ones): the client height CH, or less where at CH's sizes a text would run into
  // another text or an icon on its row, or over the panel's side (a window narrow for its height).
  int PanelTextHeight(const std::function<PanelLayout(int)>& layoutAt);
  int PanelTextHeightUsed = 0;   // what the last painter's call gave
  bool PanelLaysOut(const PanelLayout& layout, int textHeight);
  // Prints one of the panel's texts embossed, its size from the text height.
  void PrintPanelText(const PanelText& t, int textHeight);
  // Copies src's picture onto dst at (x, y), leaving out black pixels.
  void CopyPictureTransparent(platform::PictureBox& src, platform::PictureBox& dst, int32_t x,
                              int32_t y);
  float TableToPanelGapCentre();
  void PaintChampionshipBand();
  // The next-ball canvas: side H / 5 of the panel, cleared, with a new back buffer.
  void PrepareIconCanvas();
  // A pool or nine-ball ball icon: its panel sprite with its marking, onto the panel.
  void DrawPanelBallIcon(int16_t i, int32_t x, int32_t y);

};
