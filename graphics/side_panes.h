// The three panes in the row of the score panel: the thinking meter, the target close-up and
// the cue-ball picture, with the frames, titles and marks drawn over them.
#pragma once

#include <cstdint>

#include "graphics/table_view.h"
#include "platform/controls.h"
#include "platform/picture_box.h"

class SidePanes {
 public:
  // view: renders the cue ball's picture for the spin pane.
  explicit SidePanes(TableView& view) : view(view) {}
  SidePanes(const SidePanes&) = delete;
  SidePanes& operator=(const SidePanes&) = delete;

  platform::PictureBox* Thinking = nullptr;     // the thinking meter
  platform::PictureBox* CloseUp = nullptr;      // the target close-up
  platform::PictureBox* WhiteBall = nullptr;    // the cue-ball picture, 1000 x 1000 units
  // The close-up's controls: the aiming and exit lines, the impact circle, frame and title.
  platform::LineControl CloseTraj, CloseSecTraj;
  platform::ShapeControl CloseStrike, CloseUpFrame, CloseUpTitleFrame, CloseupTitleBackground;
  platform::LabelControl CloseupTitle;
  platform::ControlLayer CloseUpControls;
  // The thinking pane's frame and title.
  platform::ShapeControl ThinkingFrame, ThinkingTitleFrame, ThinkingTitleBackground;
  platform::LabelControl ThinkingTitle;
  platform::ControlLayer ThinkingControls;
  // The cue-ball pane: the picture of the ball, the spin spot and the hover ring.
  platform::ImageControl Spinind;
  platform::ShapeControl WhiteBallFrame, WhiteBallTitleFrame, ChalkSpotInner, ChalkSpotOuter;
  platform::LabelControl WhiteBallTitle;
  platform::ControlLayer WhiteBallControls;
  int32_t SpinindBackColour = -1;   // the pane colour the picture was rendered on

  // Makes the three panes as children of client, hidden, and their controls.
  void CreatePanes(platform::PictureBox& client);
  // Shows a pane's persistent image with its controls drawn over it (after a control of
  // the pane moved or changed): at once, or (now false) with the next repaint of the window.
  void RefreshPane(platform::PictureBox& pane, bool now = true);

  // Each pane square beside the score panel, from its outer edge (the left edge for the
  // thinking and close-up panes, the right edge for the cue-ball pane, whose window edge is
  // limit).
  void LayoutThinkingPane(int edge, const platform::PictureBox& panel);
  void LayoutCloseUpPane(int edge, const platform::PictureBox& panel);
  void LayoutWhiteBallPane(int edge, const platform::PictureBox& panel, int limit);
  // The cue ball's picture of the spin pane, side pixels across, its rim blended into the pane.
  void RenderSpinPicture(int side);
  void ShowCloseUpPane();
  // The close-up and its lines hidden.
  void HideCloseUpPane();
  void ShowWhiteBallPane();
  void ShowThinkingPane();
  void HideThinkingPane();

 private:
  TableView& view;
};
