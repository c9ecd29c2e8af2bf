// The snooker score panel: who is at the table, both names and scores, the break, and the
// ball or balls to play next as shaded icons.
#include <algorithm>
#include <string>
#include <vector>

#include "graphics/score_panel.h"
#include "table/numeric.h"

using numeric::RGB;
using numeric::RoundI32;

void ScorePanel::PaintSnookerPanel() {
  const double W = Panel->width(), H = Panel->height();
  const int CH = window.ScaleHeight();
  PrepareIconCanvas();

  Panel->FontName = "times new roman";
  Panel->FontBold = true;

  const Player& p1 = game.Players[1];
  const Player& p2 = game.Players[2];
  const bool seated = game.CurrentPlayer >= 1 && game.CurrentPlayer <= UpperBound(game.Players);
  const int16_t on = seated && size_t(game.CurrentPlayer) < game.BallOn.size() ? game.BallOn[game.CurrentPlayer] : 0;
  const int last = UpperBound(game.table.Balls);
  std::vector<int32_t> colours;
  if (on == game.AnyColour) {
    for (int i = game.RedCount + 2; i <= last; ++i) colours.push_back(game.table.Balls[i].Colour);
  } else if (on == game.AnyRed) {
    if (last >= 2) colours.push_back(game.table.Balls[2].Colour);
  } else if (on >= 0 && on <= last) {
    colours.push_back(game.table.Balls[on].Colour);
  }
  // The icons' side is a fifth of the panel's height at the full text height, and shrinks
  // with the text.
  auto iconSide = [&](int T) { return H / 5 * (CH > 0 ? double(T) / CH : 1.0); };
  auto layoutAt = [&](int T) {
    PanelLayout l;
    const auto npos = std::string::npos;
    // A stopped game is said whole, in the small print: the rows of the names are close.
    const bool stopped = game.FrameOver();
    l.texts = {{TopLine(), 0.5 * W, 0.1 * H, !stopped, npos, stopped ? 0.0 : ShooterNameRoom()},
               {p1.Name, 0.2 * W, 0.22 * H, true, npos, SeatNameRoom()},
               {p2.Name, 0.8 * W, 0.22 * H, true, npos, SeatNameRoom()},
               {std::to_string(p1.Score), 0.2 * W, 0.42 * H, true},
               {std::to_string(p2.Score), 0.8 * W, 0.42 * H, true},
               {std::to_string(game.CurrentBreak), 0.5 * W, 0.3 * H, true},
               {"Next Ball", 0.5 * W, 0.55 * H, false}};
    const int32_t s = std::max(0, RoundI32(iconSide(T))), y = RoundI32(0.7 * H);
    int32_t x = RoundI32(on == game.AnyColour ? W / 4 - s / 2.0 : W / 2 - s / 2.0);
    for (size_t k = 0; k < colours.size(); ++k) {
      l.icons.emplace_back(x, y, s, s);
      x = RoundI32(x + W / 10);
    }
    l.iconsFollowText = true;
    return l;
  };
  const int T = PanelTextHeight(layoutAt);
  const PanelLayout layout = layoutAt(T);
  // Cleared once more: the clear above came before the persistent image was on.
  NextBallPB->SetSize(iconSide(T), iconSide(T));
  NextBallPB->Cls();

  for (const PanelText& t : layout.texts) PrintPanelText(t, T);

  // The icons share one canvas, drawn over without clearing in between.
  for (size_t k = 0; k < colours.size(); ++k) {
    view.Render1ball(*NextBallPB, colours[k], RGB(180, 100, 30), false);
    CopyPictureTransparent(*NextBallPB, *Panel, layout.icons[k].x(), layout.icons[k].y());
  }
  // The record break is kept by the engine at the repaint after each shot (RepaintPanel).
}
