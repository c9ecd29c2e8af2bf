// The main window: holds the whole game (the engine's state in Game) with its window, its
// controls and the drawing, and answers the operations the engine reaches outward.
#pragma once

#include <QElapsedTimer>
#include <QTimer>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/dialogs_port.h"
#include "app/outward_ports.h"
#include "graphics/aiming_display.h"
#include "graphics/aim_prediction.h"
#include "graphics/backbuff.h"
#include "graphics/score_panel.h"
#include "graphics/side_panes.h"
#include "graphics/sound_queue.h"
#include "graphics/stretch_sprite.h"
#include "graphics/table_view.h"
#include "graphics/thinking_meter.h"
#include "graphics/tile_grid.h"
// Qt's keyword macros would rewrite the protocol's plain C++ names.
#pragma push_macro("slots")
#undef slots
#include "net/net_window.h"
#include "net/peer_link.h"
#include "net/waiting_room.h"
#pragma pop_macro("slots")
#include "platform/clock.h"
#include "platform/controls.h"
#include "platform/dialogs.h"
#include "platform/form.h"
#include "platform/menu.h"
#include "platform/picture_box.h"
#include "platform/settings.h"
#include "platform/text_box.h"
#include "platform/timer.h"
#include "platform/play_sound.h"
#include "rules/game.h"

class SplashScreen;
class DebugForm;
class Waiting;
class QTextBrowser;
class MyDetails;
namespace platform {
class Winsock;
}

class Holder : public platform::Form, public OutwardPorts, public net::INetWindow {
  Q_OBJECT

 public:
  explicit Holder(QWidget* parent = nullptr);
  ~Holder() override;

  // The engine's state and procedures; given this window's outward operations, and kept
  // until the window's own members are gone.
  Game game;
  // The game as the drawing reads it: the window's drawing procedures read through this and
  // never write the engine's state.
  const Game& ShownGame() const { return game; }

  // ---- Life cycle (app/holder.cpp) -----------------------------------------------------
  // Creation: the standard table, the drawing objects, the counter, the back buffers and
  // the foul sign, the random seed, the match length, the game family, the two players and
  // the step count.
  void Form_Initialize();
  // Destruction: the back buffer, the ball sprites from the last ball down, the drawing
  // objects.
  void Form_Terminate();

  // The data folder: where pictures and sounds are read, always ending in "/".
  std::string DataFolder;

  // ---- Controls of the window (app/holder.cpp) -----------------------------------------
  platform::TextBox* IncomingMessage = nullptr;  // the chat boxes under the table
  platform::TextBox* OutgoingMessage = nullptr;

  // ---- The table view (graphics/table_view.h): what the engine has it draw ----------------
  TableView view{game, DataFolder};
  void PresentDirtyTiles() override { view.PresentDirtyTiles(); }
  void SetClothColour() override { view.SetClothColour(); }
  void SetClothColourAndDrawTable() override;
  void DrawTableBase() override { view.DrawTableBase(); }
  // Before the window is first shown its table has no size yet: the first layout makes them.
  void CreateBallSprites() override {
    if (PlacementRestored) view.CreateBallSprites();
  }
  void DrawBall(int i) override { view.DrawBall(i); }
  void EraseBall(int i) override { view.EraseBall(i); }
  void DrawBalls() override { view.DrawBalls(); }
  void PaintFoulSign() override { view.PaintFoulSign(); }
  // The computer's cue picture erased: the tiles along the cue and its trajectory presented.
  void EraseCueFromTable(Point start, Point tip, Point trajEnd) override;

  // ---- Table view: layout (app/window_layout.cpp) ---------------------------------------
  // Fits the table picture into the window, with a new back buffer, tile grid and
  // background, then rebuilds the view (but see FirstFrameSetUp). Does nothing while the
  // window is minimised.
  void LayoutTable() override;
  // Places the chat boxes, redraws the empty table and the balls, makes the sprites,
  // places the panel and panes, loads the foul sign and presents.
  void RebuildTableView() override;
  uint32_t ViewFrameSerial = 0;   // the frame whose table the view last showed

  // ==== Score panel, side panes and the aiming display ====================================
  // ---- Their controls (app/panel_and_panes.cpp) -------------------------------------------
  // The outline drawn over the table while the cue ball is in hand.
  platform::ShapeControl WhiteCursor;
  // Makes the panel, the panes and their controls, and connects their events.
  void CreatePanelAndPanes();

  // ---- Score panel (graphics/score_panel.h) ----------------------------------------------
  static constexpr int kMinimumClientWidth = 160, kMinimumClientHeight = 120;
  ScorePanel scorePanel{game, view, *this};
  void PaintPanel() override;
  void Panel_Paint() { PaintPanel(); }

  // ---- Side panes (graphics/side_panes.h) -------------------------------------------------
  SidePanes panes{view};
  // The close-up hidden with the table's lines of its target, and the next aim showing it anew.
  void HideCloseUpPane();
  void ShowThinkingPane() override { panes.ShowThinkingPane(); }
  void HideThinkingPane() override { panes.HideThinkingPane(); }

  // ---- Thinking meter (graphics/thinking_meter.h): drawn on panes.Thinking ----------------
  ThinkingMeter meter;
  void ThinkingMeterTick() override;

  // ---- Aiming display (graphics/aiming_display.h) and the moves that drive it ---------------
  // ---- (app/aiming_moves.cpp) ------------------------------------------------------------
  AimingDisplay aim{game, view, panes};
  void Table_MouseMove(int Button, int Shift, float X, float Y);
  void Panel_MouseMove(int Button, int Shift, float X, float Y);
  // The cue, its tip, the aiming line and the struck ball's centre, drawn on Table itself
  // so that presenting the tiles under them erases them.
  void DrawCueOnTable(Point start, Point tip, Point trajEnd, int32_t trajColour) override {
    aim.DrawCueOnTable(start, tip, trajEnd, trajColour);
  }
  // Puts the pointer at a point of the screen; tests may replace it.
  std::function<void(Point screen)> SetCursorPos;
  // The parts of a move: the pull and its drawing, the aids, and the cue-ball outline.
  void AimingMove(int Button, float X, float Y);
  void ShowAimAids(const Ball& struck, Point trajEnd);
  void PlacementOutlineMove(float X, float Y);
  // ==== (end of the score panel, side panes and aiming display) ============================

  // ---- The spin marker (app/spin_keys_debug.cpp) -----------------------------------------
  void CentreSpinMarker() override;
  // The spin chosen for the next shot is none: the spot back to the centre.
  void ResetSpinMarker() override;    // app/spin_keys_debug.cpp

  // ---- Window state the engine asks for (app/holder_ports.cpp) --------------------------
  void SetTableVisible(bool visible) override;
  void SetTableDefaultPointer() override;
  void ShowMainWindow() override;     // app/life_cycle.cpp
  void UnloadMainWindow() override;
  void dbug(std::string_view text) override;   // app/spin_keys_debug.cpp
  bool DebugShown() const override { return DebugOn; }

  // ---- Aiming state: the grab, the pull and the spin of the shot being made ---------------
  // Written by the press and release (app/), the aiming moves (the aiming display) and the
  // spin picture, and by the shot exchange for the peer's shots.
  bool Aiming = false;              // a ball is grabbed and the cue is being drawn
  bool AimMoved = false;            // the mouse moved while aiming
  int16_t StruckBall = 0;           // the grabbed ball
  Point PressPoint;                 // table point of the press that grabbed
  Point CueLineStart;               // the grabbed ball's centre, start of the cue line
  Point AimAnchor;                  // the press point in screen pixels
  Point CueVector;                  // the pull; its length is the power, at most 20000
  Point CueTip;                     // CueLineStart + CueVector
  Point SpinOffset;                 // x = X - 500, y = 550 - Y on the cue-ball picture
  float LastMouseX = 0, LastMouseY = 0;  // the last pointer position seen over Table
  int16_t PredictedTarget = 0;      // the first ball on the aiming line; 0 none
  int16_t LastPredictedTarget = 0;

  // ---- Sound (app/sound_port.cpp) -------------------------------------------------------
  // Wave files play on an audio thread of their own; the queue's 100 ms timer plays the
  // referee's calls while the end of a shot waits for them.
  std::unique_ptr<ThreadedWavePlayer> WavePlayer;
  std::unique_ptr<SnookerSound> Sounds;
  platform::Timer* WavQueTimer = nullptr;
  void StartSound();
  void PlayWave(std::string_view name) override;
  void QueueWav(std::string_view name, float delay) override;
  void WaitForSoundQueue() override;

  // ---- Events, waits and clocks (app/holder_ports.cpp) ----------------------------------
  // The clock behind the time of day, the counter and the blocking waits; tests may
  // install their own.
  void UseClock(std::unique_ptr<platform::Clock> clock) { HostClock = std::move(clock); }
  platform::Clock& GetClock() { return *HostClock; }
  void DoEvents() override;
  void PumpUntil(const std::function<bool()>& done) override;
  void BlockFor(double seconds) override;
  void YieldTimeSlice() override;
  float TimeOfDay() override;
  bool HaveCounter() override;
  int64_t Counter() override;
  int64_t CounterFrequency() override;

  // ---- Dialogs (app/holder_ports.cpp): through the platform's dialog service, over this
  // window ---------------------------------------------------------------------------------
  Answer MsgBox(std::string_view text, std::string_view title, Box kind) override;
  void Notice(std::string_view text, std::string_view title) override;
  Answer AskAboutTable(std::string_view text, std::string_view title) override;
  std::string InputBox(std::string_view prompt, std::string_view title,
                       std::string_view defaultText) override;
  std::string OpenFile(std::string_view initial, std::string_view filter) override;
  bool HaveFileDialog() override;   // app/table_menu.cpp

  // ---- Menu check marks (app/menus.cpp): read from and written to the menu items ---------
  bool Checked(MenuItem item) override;
  void SetChecked(MenuItem item, bool checked) override;

  // ---- Peer link (app/network_play.cpp): what the engine sends goes through the link -----
  void Send(const PeerMessage& m) override;
  void OfferScoreReport() override;
  void ShotRefereed(int16_t shooter, bool breakOff) override;

  // ---- Settings and files (app/holder_ports.cpp) ----------------------------------------
  std::string GetSetting(std::string_view section, std::string_view key,
                         std::string_view defaultValue) override;
  void SaveSetting(std::string_view section, std::string_view key, std::string_view value) override;
  std::optional<std::vector<uint8_t>> ReadAll(std::string_view path) override;

  // ==== Main window: start-up, placement, new game, exit (app/life_cycle.cpp) ==============
  // The controls and menus of the window description, made once by the constructor.
  void SetUpMainWindow();
  // The program's argument text, as the command line gave it; main sets it before loading.
  std::string CommandLine;
  // Loading: random seed, sound queue, installation number, data folder, panel picture,
  // player's details, menus from "Menus"/"GameType", then the first game.
  void Form_Load();
  // Every size or state change: the placement restored at the first, the table view and
  // panes laid out, the placement saved in "Window".
  void Form_Resize() override;
  bool PlacementRestored = false;  // the first resize has restored the stored placement
  // While loading sets up the first frame, a set-up that ends by rebuilding the view, a
  // layout leaves the view's rebuild to it: the view is built once before the first paint,
  // not twice. Loading rebuilds it afterwards if the set-up did not.
  bool FirstFrameSetUp = false;
  bool ViewRebuildOwed = false;
  // Resizes after the first lay the view out once their burst is over, not once each.
  bool ResizeLayoutPending = false;
  QTimer* ResizeSettle = nullptr;     // restarted by each resize of a burst
  QElapsedTimer ResizeBurstClock;      // since the first resize of the burst
  void ScheduleLayoutAfterResize();
  // The table view and the panes laid out for the window's size, and the placement saved.
  void LayOutAfterResize();
  void SavePlacement();
  void NewGame_Click();
  void exit_Click();
  // The exit and the close box alike: true to go on unloading, once ConfirmLeaveFrame agreed
  // (the game then halted and closing).
  bool Form_QueryUnload() override;
  // Unloading ends the program: timers stopped, sockets closed, other windows unloaded.
  void Form_Unload() override;
  // Whether to go on leaving the frame (abort, exit); it agrees at once unless a network
  // snooker frame is in play, where it asks to concede or to quit while leading.
  bool ConfirmLeaveFrame();
  // The data folder for the command line's text: the text itself when it is not empty, else
  // the program's folder, ending in "/".
  static std::string DataFolderFor(std::string_view commandLine, std::string_view programFolder);
  // The data folder found for the command line: the folder it names; without one, the first
  // that holds the data of the program's folder, the installed folder beside it
  // (../share/plimberstone/) and plimberstone/ in each XDG data folder. Without data, the
  // folder the command line gives (the program's own without one), with Found false.
  struct DataSearch {
    std::string Folder;
    std::vector<std::string> Tried;   // each folder looked at, in order
    bool Found = false;
  };
  static DataSearch FindDataFolder(std::string_view commandLine, std::string_view programFolder);

  int64_t Volserial = 0;           // the per-installation number, kept in the settings
  std::string Town, Comments, PreferredGame, email;   // the player's details ("AboutMe")

  // ==== Menus and commands (app/menus.cpp) ==================================================
  struct MainMenus {
    QMenu *File = nullptr, *Game = nullptr, *Aids = nullptr, *Network = nullptr,
          *playersmenu = nullptr, *Skill = nullptr, *Help = nullptr;
    platform::MenuCommand *NewGame = nullptr, *mnuRegularTable = nullptr,
                          *mnuLoadTable = nullptr, *exit = nullptr;
    platform::MenuCommand *ShortSnooker = nullptr, *FullSnooker = nullptr, *Pool = nullptr,
                          *NineBall = nullptr;
    platform::MenuCommand *TargetCloseup = nullptr, *CueBallImpact = nullptr,
                          *TargetExit = nullptr, *BallTrails = nullptr;
    platform::MenuCommand *I_am = nullptr, *challenge = nullptr, *Listen = nullptr,
                          *WaitingRoom = nullptr, *Disconnect = nullptr;
    platform::MenuCommand *Easy = nullptr, *Normal = nullptr, *Hard = nullptr;
    platform::MenuCommand *P1VComputer = nullptr, *P2VComputer = nullptr,
                          *ComputerVComputer = nullptr, *p_2LocalPlayers = nullptr;
    platform::MenuCommand *Website = nullptr, *HelpContents = nullptr, *OnLineHelp = nullptr,
                          *About = nullptr;
  };
  MainMenus MenuTree;
  // The menu item that holds a check mark of game state.
  platform::MenuCommand* MenuCommandFor(MenuItem item);
  void BuildMenus();
  void ShortSnooker_Click();
  void FullSnooker_Click();
  void Pool_Click();
  void NineBall_Click();
  void Easy_Click();
  void Normal_Click();
  void Hard_Click();
  void P1VComputer_Click();
  void P2VComputer_Click();
  void ComputerVComputer_Click();
  void p_2LocalPlayers_Click();
  void TargetCloseup_Click();
  void CueBallImpact_Click();
  void TargetExit_Click();
  void BallTrails_Click();
  void HelpContents_Click();
  void OnLineHelp_Click();
  void Website_Click();
  void About_Click();
  // The table menu items (app/table_menu.cpp).
  void mnuLoadTable_Click();
  void mnuRegularTable_Click();
  // A game-type command: the game chosen, whose number is the "Menus"/"GameType" value stored.
  void ChooseGameType(Game::GameChoice choice);
  // The "Menus"/"GameType" value of the game chosen now (the stored one when none is).
  std::string GameTypeOnTable();
  // The help page of the data folder, opened by help, web site and the About window's link
  // in a browser, else in the help window; a box names the file when there is none.
  static constexpr const char* HelpPageName = "help.html";
  std::string HelpPagePath() const;
  void OpenHelpPage();
  void ShowHelpWindow(const std::string& page);
  QTextBrowser* HelpWindow = nullptr;   // made the first time the page is shown without a browser
  // The About window, while it is open.
  SplashScreen* AboutWindow = nullptr;

  // ==== Waiting room, player details and win report (app/waiting_commands.cpp) =============
  Waiting* WaitingWindow = nullptr;       // made at the first visit to the waiting room
  MyDetails* MyDetailsWindow = nullptr;   // made at the first "&Set My Details"
  platform::Winsock* ScoreSocket = nullptr;   // the win report's connection, made when needed
  // The waiting-room server's port, for entering the room and for a win report whose
  // answer names no port.
  uint16_t RoomServerPort = net::RoomPort();
  void WaitingRoom_Click();
  void I_am_Click();
  void ShowMyDetails();
  // Closes the waiting room's connection and its window, when it is open.
  void CloseWaitingWindow();
  // Offers to report a network snooker win to the waiting-room server.
  void ScoreReport();
  // The peer link as the waiting room uses it: listening for challenges, challenging a
  // listed player, and this installation's token.
  std::function<bool()> RoomListen;
  std::function<void(const std::string& address, const std::string& serial)> RoomChallenge;
  std::function<std::string()> RoomToken;
  std::function<std::string()> OpponentSerialForReport;

  // ==== Grabbing, striking and the cue ball in hand (app/mouse_strike.cpp, ===============
  // ==== app/white_cursor.cpp) ==============================================================
  void Table_MouseDown(int Button, int Shift, float X, float Y);
  void Table_MouseUp(int Button, int Shift, float X, float Y);
  // Whether the point lies strictly inside ball i (the distance rounded first).
  bool PointInBall(int16_t i, int32_t x, int32_t y) const;
  // A press while the cue ball is in hand: accepted where the rules allow, else the ball
  // stays where it was.
  void PlaceCueBallPress(float X, float Y);
  // The cursor freed and the arrow back.
  void ReleaseAim();
  // Ends an aim in progress, before a box opens and when a new frame starts: the pointer
  // freed, the grab and the drawn cue gone, nothing more sent; the next shot needs a new
  // press. Nothing while not aiming.
  void EndAim();
  // An aim given up in a network game: the cue tip sent back at the ball, so that the peer's
  // picture of the aim goes too.
  void TellPeerAimGivenUp(int button);
  // The outline of the cue ball in hand, diameter table units across, shown over the table
  // while a human places the ball (the engine's PositionWhite waits meanwhile).
  void ShowWhiteCursor(int32_t diameter) override;
  void HideWhiteCursor() override;

  // ==== Spin picture, keyboard and debug output (app/spin_keys_debug.cpp) ==================
  void WhiteBall_MouseDown(int Button, int Shift, float X, float Y);
  void WhiteBall_MouseMove(int Button, int Shift, float X, float Y);
  void Form_KeyPress(int& KeyAscii) override;
  bool DebugOn = false;            // debug output; no command turns it on
  DebugForm* DebugWindow = nullptr;   // loaded for the first debug line, never shown
  // Appends the line "It's not your go!" to the incoming chat box.
  void NotYourGo();

  // ==== Network play: the connection and the commands (app/network_play.cpp) ===============
  platform::Winsock* GameSocket = nullptr;   // the peer link's socket
  std::unique_ptr<net::PeerLink> Link;       // the protocol of the peer link
  platform::Timer* LinkTimer = nullptr;      // runs the link's time-outs
  // The socket, the link and the "&NetworkPlay" commands.
  void SetUpNetworkPlay();
  void Listen_Click();
  void challenge_Click();
  void Disconnect_Click();
  // What the link shows through the window.
  void SetCaption(std::string_view caption) override;
  void EnableMenu(net::NetMenu item, bool enabled) override;
  std::string ChatText(net::ChatBox box) override;
  void SetChatText(net::ChatBox box, std::string_view text) override;
  void CloseWaitingRoom() override;
  void SetWindowEnabled(bool enabled) override;
  // A close asked for while our concession waited for its answer comes now.
  void ConcessionWaitOver() override;
  bool CloseOwed = false;
  bool Unloaded = false;   // Form_Unload has run
  void Beep() override;
  void Repaint() override;
  void ClearAiming() override;

  // ==== Network play: the chat boxes (app/network_chat.cpp) ================================
  // Colours, locks and the design's text of the two boxes, and their events.
  void SetUpChatBoxes();
  platform::TextBox& ChatBoxOf(net::ChatBox box);
  // A box keeps only the last ChatKeep bytes of its text.
  static constexpr size_t ChatKeep = 4000;
  void KeepChatTail(platform::TextBox& box);
  // A key typed in the outgoing box (its code-page code; -1 when the page has none).
  void OutgoingMessage_KeyPress(int KeyAscii);
  void IncomingMessage_GotFocus();

  // ==== Network play: the peer's shot shown (app/network_view.cpp) =========================
  // The peer's cue line: the last one wiped by presenting its tiles, the new one drawn
  // straight on Table (yellow, 2 pixels) and its tiles marked for the next presentation.
  void ShowPeerCue(Point start, Point tip) override;
  // The tiles under the peer's cue line marked, so that the next presentation removes it.
  void ErasePeerCue(Point start, Point tip) override;
  // The spin marks moved to the peer's spin.
  void ShowPeerSpin(Point spin) override;

 private:
  std::unique_ptr<platform::Clock> HostClock = std::make_unique<platform::Clock>();
  platform::Settings SettingsStore;
  // Every box ends an aim first: the pointer is the box's, and the shot being drawn is over.
  platform::WindowDialogs OwnDialogs{this, [this] { EndAim(); }};
  DialogsPort OwnDialogPort{OwnDialogs};
};
