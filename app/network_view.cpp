// What the window shows of the peer's shot: its cue line while it aims, and its spin.
#include "app/holder.h"
#include "table/numeric.h"

using numeric::RGB;

void Holder::ShowPeerCue(Point start, Point tip) {
  // Presenting the tiles of the last line wipes it; neither table nor balls are redrawn.
  PresentDirtyTiles();
  view.Table->DrawWidth = 2;
  view.Table->Line(start.X, start.Y, tip.X, tip.Y, RGB(255, 255, 0));
  view.Table->DrawWidth = 1;
  ErasePeerCue(start, tip);
}

void Holder::ErasePeerCue(Point start, Point tip) {
  view.Tiles.DirtyTilesAlongLine(view.TableXToPicture(start.X), view.TableYToPicture(start.Y),
                            view.TableXToPicture(tip.X), view.TableYToPicture(tip.Y), 4);
}

void Holder::ShowPeerSpin(Point spin) {
  panes.ChalkSpotOuter.Left = 500 + spin.X - panes.ChalkSpotOuter.Width / 2;
  panes.ChalkSpotOuter.Top = 550 - spin.Y - panes.ChalkSpotOuter.Height / 2;
  panes.ChalkSpotInner.Left = panes.ChalkSpotOuter.Left;
  panes.ChalkSpotInner.Top = panes.ChalkSpotOuter.Top;
  panes.RefreshPane(*panes.WhiteBall);
}
