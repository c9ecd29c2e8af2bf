// The window `Waiting`: the internet waiting room's player grid, notice board and posting
// box, over the waiting-room protocol on its socket `ServerSocket`.
#pragma once

#include <QLabel>
#include <QPushButton>
#include <functional>
#include <string>

#include "app/dialogs_port.h"
#include "net/waiting_room.h"
#include "platform/dialogs.h"
#include "platform/flex_grid.h"
#include "platform/form.h"
#include "platform/text_box.h"
#include "platform/timer.h"
#include "platform/winsock.h"

class Holder;

class Waiting : public platform::Form, public net::IWaitingWindow {
  Q_OBJECT

 public:
  explicit Waiting(Holder& main);
  ~Waiting() override;

  // Loading: an empty player list, no opponent yet.
  void Form_Load();
  bool Loaded() const { return loaded_; }
  // Connects and introduces this player; true when the window is to be shown.
  bool Connect();
  void Form_Resize() override;
  void Form_Unload() override;

  void Grid_Click();
  void Grid_DblClick() { ChallengeButton_Click(); }
  void ChallengeButton_Click();
  void PostMessage_Click();

  // net::IWaitingWindow
  void ShowPostingControls() override;
  void SetNoOneLabelVisible(bool visible) override;
  void ShowNoticeBoard(const std::string& text) override;
  void RefreshPlayerGrid(const std::vector<net::LobbyPlayer>& players) override;
  void CloseRoom() override { close(); }


  platform::Winsock ServerSocket;
  // The room's boxes open over this window.
  platform::WindowDialogs RoomDialogs;
  DialogsPort RoomDialogPort{RoomDialogs};
  net::WaitingRoom Room;
  QLabel* ChallengeLabel = nullptr;
  platform::FlexGrid* Grid = nullptr;
  QPushButton* ChallengeButton = nullptr;
  platform::TextBox* NoticeBoard = nullptr;
  QLabel* TypeMessageLabel = nullptr;
  platform::TextBox* MyMessage = nullptr;
  QPushButton* PostMessage = nullptr;
  QLabel* NoOneLabel = nullptr;
  platform::Timer* Connecttimer = nullptr;

 private:
  // The grid's columns for its width in pixels, each wide enough for its heading.
  void SizeGridColumns(double gridWidthPx);
  double gridWidthPx_ = 0;   // as last laid out
  Holder& main_;
  bool loaded_ = false;
};
