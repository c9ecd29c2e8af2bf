// The pool and nine-ball score panels: names, the balls each player has potted or must aim
// at, the free-ball notice, the legs won and the match length. Ball icons are the balls'
// pictures with their markings, at the size the standard table's balls have in this window.
#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "graphics/score_panel.h"
#include "table/numeric.h"

using numeric::RoundI32;

namespace {

// The panel's three names: the player at the table above (or the game's end), player 1 left,
// player 2 right.
void AddNames(const ScorePanel& panel, std::vector<ScorePanel::PanelText>& texts, double W, double H) {
  const Game& g = panel.game;
  const auto npos = std::string::npos;
  texts.push_back({panel.TopLine(), 0.5 * W, 0.1 * H, true, npos, g.FrameOver() ? 0.0 : panel.ShooterNameRoom()});
  texts.push_back({g.Players[1].Name, 0.2 * W, 0.3 * H, true, npos, panel.SeatNameRoom()});
  texts.push_back({g.Players[2].Name, 0.8 * W, 0.3 * H, true, npos, panel.SeatNameRoom()});
}

void ArialFonts(platform::PictureBox& panel) {
  panel.FontName = "Arial";
  panel.FontBold = true;
}

struct Icon {
  int16_t ball;
  int32_t x, y;
};

// The laid-out texts with the squares of the icons, r their radius.
ScorePanel::PanelLayout WithIcons(std::vector<ScorePanel::PanelText> texts, const std::vector<Icon>& icons, int32_t r) {
  ScorePanel::PanelLayout l;
  l.texts = std::move(texts);
  for (const Icon& i : icons) l.icons.emplace_back(i.x, i.y, 2 * r, 2 * r);
  return l;
}

}  // namespace

void ScorePanel::DrawPanelBallIcon(int16_t i, int32_t x, int32_t y) {
  if (i < 0 || i > UpperBound(game.table.Balls)) return;
  platform::Surface* canvas = NextBallBuffer->BackBuffer.get();
  const StretchSprite* sprite = size_t(i) < view.PanelBallSprites.size() ? view.PanelBallSprites[i].get() : nullptr;
  const int32_t w = sprite ? sprite->width : 0, h = sprite ? sprite->height : 0;
  view.PaintSurfaceToBackBuffer(canvas, sprite ? sprite->Surface.get() : nullptr, 0, 0, w, h, 0, 0, w,
                           h, true);
  // The icon names its ball: the marking's cell seen face on, the number whole and upright in
  // the middle (a stripe's poles at the left and right rims, its band down the face).
  int32_t blockTop = 0;
  if (const StretchSprite* sheet = view.MarkingSheetFor(i, blockTop)) {
    const int32_t cx = sheet == view.StripesSprite.get() ? 16 : 8, cy = 8;
    view.PaintSurfaceToBackBuffer(canvas, sheet->Surface.get(), 0, 0, w, h, 22 * cx, blockTop + 22 * cy,
                             23, 23, true);
  }
  NextBallBuffer->Draw2(*NextBallPB, 0, 0, RoundI32(NextBallPB->LengthXToPixels(NextBallPB->ScaleWidth())),
                        RoundI32(NextBallPB->LengthYToPixels(NextBallPB->ScaleHeight())));
  CopyPictureTransparent(*NextBallPB, *Panel, x, y);
}

void ScorePanel::DrawPanelNamesAndBalls() {
  const double W = Panel->width(), H = Panel->height();
  ArialFonts(*Panel);
  std::vector<PanelText> texts;
  AddNames(*this, texts, W, H);
  texts.push_back({"Sunk", 0.2 * W, 0.5 * H, false});
  texts.push_back({"Sunk", 0.8 * W, 0.5 * H, false});
  texts.push_back({"Shoot at", 0.5 * W, 0.3 * H, false});
  const int32_t r = view.PanelBallRadiusPixels;

  std::vector<Icon> icons;
  const int32_t sp = RoundI32(W / 17);
  const int last = UpperBound(game.table.Balls);
  for (int k = 1; k <= 3; ++k) {
    const int16_t seat = k == 3 ? game.CurrentPlayer : int16_t(k);
    if (seat < 1 || seat > UpperBound(game.Players)) continue;
    const Player& p = game.Players[seat];
    const int16_t n = game.CountGroupOnTable(seat);
    int32_t x, y;
    if (k < 3) {
      x = RoundI32((k == 1 ? 0.2 : 0.8) * W - 1.1 * r * (7 - n));
      y = RoundI32(0.7 * H);
    } else {
      // r n is a 16-bit value: formed wide, then held within its range.
      x = RoundI32(0.5 * W - numeric::SaturateI16(int64_t(r) * n));
      y = RoundI32(0.5 * H);
    }
    for (int i = 2; i <= last; ++i) {
      const Ball& b = game.table.Balls[i];
      bool shown;
      if (k < 3) {
        shown = b.Group == p.Group && !b.OnTable;
      } else if (p.TargetGroup != 0) {
        shown = b.Group == p.TargetGroup && b.OnTable;
      } else {
        // Open table: every ball but the eight in a slot of its own number, spots on one
        // line, stripes on the line below.
        shown = b.OnTable && i != 9;
        if (shown && i < 9) x = RoundI32(W / 2 - double(i) * sp + 9.0 * sp / 2);
        if (shown && i > 9) {
          x = RoundI32(W / 2 - double(i - 8) * sp + 9.0 * sp / 2);
          y = RoundI32(0.7 * H);
        }
      }
      if (!shown) continue;
      icons.push_back({static_cast<int16_t>(i), x, y});
      x = numeric::SaturateI32(int64_t(x) + 2 * r);
    }
  }

  // The free ball is announced level with the nine-ball panel's match length, under the
  // rows of balls; where the balls reach that far, on the top line before the name of the
  // player to shoot, on the name's foot (the panel's frame is below the rows).
  auto withFreeBall = [&](int T) {
    std::vector<PanelText> all = texts;
    if (!game.FreeBall) return all;
    if (0.7 * H + 2.0 * r + 1 <= 0.8 * H) {
      all.push_back({"FREE BALL", 0.5 * W, 0.8 * H, false});
      return all;
    }
    const int CH = T;
    if (CH != 0) Panel->FontSize = CH / 30.0;
    const std::string name = FittedText(texts[0], CH);
    const double left = 0.5 * W - Panel->TextWidth(name) / 2, foot = 0.1 * H + Panel->TextHeight(name);
    if (CH != 0) Panel->FontSize = CH / 50.0;
    const double w = Panel->TextWidth("FREE BALL");
    all.push_back({"FREE BALL", left - Panel->TextWidth(" ") - w / 2, foot - Panel->TextHeight("FREE BALL") * 1.1, false});
    return all;
  };
  const int T = PanelTextHeight([&](int t) { return WithIcons(withFreeBall(t), icons, r); });
  for (const PanelText& t : withFreeBall(T)) PrintPanelText(t, T);
  PrepareIconCanvas();
  for (const Icon& i : icons) DrawPanelBallIcon(i.ball, i.x, i.y);
  NextBallPB->AutoRedraw = false;
  NextBallPB->hide();
}

void ScorePanel::PaintNineBallPanel() {
  const double W = Panel->width(), H = Panel->height();
  ArialFonts(*Panel);
  std::vector<PanelText> texts;
  AddNames(*this, texts, W, H);
  texts.push_back({"Legs Won", 0.2 * W, 0.5 * H, false});
  texts.push_back({"Legs Won", 0.8 * W, 0.5 * H, false});
  texts.push_back({std::to_string(game.Players[1].Score), 0.2 * W, 0.65 * H, false});
  texts.push_back({std::to_string(game.Players[2].Score), 0.8 * W, 0.65 * H, false});
  texts.push_back({"Shoot at", 0.5 * W, 0.3 * H, false});
  // Centred on the label alone: the number runs on to its right.
  const PanelText bestOf{"Best of " + std::to_string(game.BestOf), 0.5 * W, 0.8 * H, false, 7};

  const int32_t r = view.PanelBallRadiusPixels;
  std::vector<Icon> icons;
  for (int i = 2; i <= UpperBound(game.table.Balls); ++i)
    if (game.table.Balls[i].OnTable) {
      icons.push_back({static_cast<int16_t>(i), RoundI32(0.5 * W - r), RoundI32(0.5 * H)});
      break;
    }

  const int T = PanelTextHeight([&](int) {
    PanelLayout l = WithIcons(texts, icons, r);
    l.texts.push_back(bestOf);
    return l;
  });
  for (const PanelText& t : texts) PrintPanelText(t, T);
  PrepareIconCanvas();
  for (const Icon& i : icons) DrawPanelBallIcon(i.ball, i.x, i.y);
  NextBallPB->AutoRedraw = false;
  NextBallPB->hide();
  PrintPanelText(bestOf, T);
}
