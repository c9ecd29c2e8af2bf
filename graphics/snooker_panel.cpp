// The snooker score panel: who is at the table, both names and scores, the break, and the
// ball or balls to play next as shaded icons.
#include <string>

#include "app/holder.h"
#include "table/numeric.h"

using numeric::RGB;
using numeric::RoundI32;

void Holder::PaintSnookerPanel() {
  const double W = Panel->width(), H = Panel->height();
  const int CH = ScaleHeight();
  PrepareIconCanvas();

  Panel->FontName = "times new roman";
  Panel->FontBold = true;
  if (CH != 0) Panel->FontSize = CH / 30.0;
  // Cleared once more: the clear above came before the persistent image was on.
  NextBallPB->SetSize(H / 5, H / 5);
  NextBallPB->Cls();

  const Player& p1 = Players[1];
  const Player& p2 = Players[2];
  const bool seated = CurrentPlayer >= 1 && CurrentPlayer <= UpperBound(Players);
  PrintCentred(seated ? Players[CurrentPlayer].Name : std::string(), 0.5 * W, 0.1 * H);
  PrintCentred(p1.Name, 0.2 * W, 0.22 * H);
  PrintCentred(p2.Name, 0.8 * W, 0.22 * H);
  PrintCentred(std::to_string(p1.Score), 0.2 * W, 0.42 * H);
  PrintCentred(std::to_string(p2.Score), 0.8 * W, 0.42 * H);
  PrintCentred(std::to_string(CurrentBreak), 0.5 * W, 0.3 * H);

  if (CH != 0) Panel->FontSize = CH / 50.0;
  PrintCentred("Next Ball", 0.5 * W, 0.55 * H);

  // The icons share one canvas, drawn over without clearing in between.
  const double s = NextBallPB->height();
  const int32_t y = RoundI32(0.7 * H);
  auto icon = [&](int32_t colour, int32_t x) {
    Render1ball(*NextBallPB, colour, RGB(180, 100, 30), false);
    CopyPictureTransparent(*NextBallPB, *Panel, x, y);
  };
  const int16_t on = seated && size_t(CurrentPlayer) < BallOn.size() ? BallOn[CurrentPlayer] : 0;
  const int last = UpperBound(Balls);
  if (on == AnyColour) {
    int32_t x = RoundI32(W / 4 - s / 2);
    for (int i = RedCount + 2; i <= last; ++i) {
      icon(Balls[i].Colour, x);
      x = RoundI32(x + W / 10);
    }
  } else if (on == AnyRed) {
    if (last >= 2) icon(Balls[2].Colour, RoundI32(W / 2 - s / 2));
  } else if (on >= 0 && on <= last) {
    icon(Balls[on].Colour, RoundI32(W / 2 - s / 2));
  }
  // The record break is kept by the engine at the repaint after each shot (RepaintPanel).
}
