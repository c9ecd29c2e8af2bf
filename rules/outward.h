// The operations the engine reaches outward: drawing, sound, events and waits, dialogs,
// the menu check marks, the peer link, settings and files. The main window implements
// them; tests use the headless double in tests/support.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "table/records.h"

// Drawing and window state. The engine calls these only while DontDraw is clear.
struct IView {
  virtual ~IView() = default;
  virtual void EraseBall(int i) = 0;
  // Draws ball i where it is now. The place it was drawn at (DrawnX/DrawnY, which the next
  // erase covers) is set by the engine's step for the balls it moves, and by the view
  // through Game::SetDrawnPlace for a ball it draws.
  virtual void DrawBall(int i) = 0;
  virtual void DrawBalls() = 0;
  virtual void DrawTableBase() = 0;
  virtual void PaintFoulSign() = 0;
  virtual void PresentDirtyTiles() = 0;
  virtual void SetClothColourAndDrawTable() = 0;
  virtual void SetClothColour() = 0;   // the game's cloth colour only: a layout draws the table
  virtual void LayoutTable() = 0;
  virtual void RebuildTableView() = 0;
  virtual void CreateBallSprites() = 0;
  virtual void PaintPanel() = 0;
  virtual void ShowThinkingPane() = 0;
  virtual void HideThinkingPane() = 0;
  virtual void ThinkingMeterTick() = 0;
  virtual void DrawCueOnTable(Point start, Point tip, Point trajEnd, int32_t trajColour) = 0;
  virtual void EraseCueFromTable(Point start, Point tip, Point trajEnd) = 0;
  // The outline of the cue ball in hand, `diameter` table units across, shown under the
  // pointer while a human places the ball.
  virtual void ShowWhiteCursor(int32_t diameter) { (void)diameter; }
  virtual void HideWhiteCursor() {}
  virtual void SetTableVisible(bool visible) = 0;
  virtual void SetTableDefaultPointer() = 0;
  virtual void CentreSpinMarker() = 0;
  virtual void ResetSpinMarker() = 0;    // the spot centred and the chosen spin cleared
  virtual void ShowMainWindow() = 0;
  virtual void UnloadMainWindow() = 0;
  virtual void dbug(std::string_view text) = 0;
  // Whether dbug lines go anywhere: the callers that build a line only to show it skip the
  // building otherwise.
  virtual bool DebugShown() const { return true; }
};

struct ISound {
  virtual ~ISound() = default;
  virtual void PlayWave(std::string_view name) = 0;
  virtual void QueueWav(std::string_view name, float delay) = 0;
  virtual void WaitForSoundQueue() = 0;
};

// Events, waits and clocks. Only DoEvents, PumpUntil and the dialogs let events run.
struct IHost {
  virtual ~IHost() = default;
  virtual void DoEvents() = 0;
  virtual void PumpUntil(const std::function<bool()>& done) = 0;
  virtual void BlockFor(double seconds) = 0;   // a wait that lets no events run
  virtual void YieldTimeSlice() = 0;
  virtual float TimeOfDay() = 0;               // seconds since midnight
  virtual bool HaveCounter() = 0;              // a high-resolution counter paces shown shots
  virtual int64_t Counter() = 0;
  virtual int64_t CounterFrequency() = 0;
};

enum class Box { Ok, OkExclamation, YesNoQuestion };
enum class Answer { Ok, Yes, No };

struct IDialogs {
  virtual ~IDialogs() = default;
  virtual Answer MsgBox(std::string_view text, std::string_view title, Box kind) = 0;
  // Says what happened in a box that waits for nobody: it closes itself while play goes on.
  virtual void Notice(std::string_view text, std::string_view title) { MsgBox(text, title, Box::Ok); }
  // A Yes/No question about the balls as they lie: its box stands clear of the table.
  virtual Answer AskAboutTable(std::string_view text, std::string_view title) {
    return MsgBox(text, title, Box::YesNoQuestion);
  }
  virtual std::string InputBox(std::string_view prompt, std::string_view title,
                               std::string_view defaultText) = 0;
  // The file-open dialog; returns the initial name when the user cancels.
  virtual std::string OpenFile(std::string_view initial, std::string_view filter) = 0;
  // Whether the file-open dialog can be shown; without it names are typed in an input box.
  virtual bool HaveFileDialog() { return true; }
};

// Menu items with check marks: the game, skill and player items show the engine's choices
// (set through Game), the others are the window's own table and aid states.
enum class MenuItem {
  ShortSnooker, FullSnooker, Pool, NineBall, mnuRegularTable,
  Easy, Normal, Hard,
  P1VComputer, P2VComputer, ComputerVComputer, p_2LocalPlayers,
  TargetCloseup, CueBallImpact, TargetExit, BallTrails,
};

struct IMenus {
  virtual ~IMenus() = default;
  virtual bool Checked(MenuItem item) = 0;
  virtual void SetChecked(MenuItem item, bool checked) = 0;
};

// A message of a strike, a placement, a foul question or a new-game request; the link
// spells it.
struct PeerMessage {
  enum class Kind : uint8_t {
    CueBall,                // the ball `number` grabbed
    Cue1,                   // the grab with button `number`, at the ball's centre `at`
    Cue2,                   // the cue's tip at `at` (button `number`), or the aim given up
    Spin,                   // the spin `at`
    Shoot,                  // the strike with button `number`, pulled back to the tip `at`
    AcknowledgeShot,
    Placement,              // the cue ball in hand put down at `at`
    RetakeQuestion,         // after a foul: does the fouler play again?
    ReplayRetakenQuestion,  // after the foul of a retaken shot
    NewGameRequest,         // the game `code`
    ShootAgain,
    Pushout,
  };
  PeerMessage(Kind k, int32_t n = 0, Point p = {}, std::string c = {})
      : kind(k), number(n), at(p), code(std::move(c)) {}
  Kind kind;
  int32_t number;
  Point at;
  std::string code;
};

// What the referee, the table commands and the window send to the peer. Each send lets
// events run before it returns, as the link's wait does.
struct IPeerLink {
  virtual ~IPeerLink() = default;
  virtual void Send(const PeerMessage& m) = 0;
  void SendCueBall(int16_t ball) { Send({PeerMessage::Kind::CueBall, ball}); }
  void SendCue1(int button, Point start) { Send({PeerMessage::Kind::Cue1, button, start}); }
  void SendCue2(int button, Point at) { Send({PeerMessage::Kind::Cue2, button, at}); }
  void SendSpin(Point spin) { Send({PeerMessage::Kind::Spin, 0, spin}); }
  void SendShoot(int button, Point tip) { Send({PeerMessage::Kind::Shoot, button, tip}); }
  void SendAcknowledgeShot() { Send({PeerMessage::Kind::AcknowledgeShot}); }
  void SendPlacement(Point at) { Send({PeerMessage::Kind::Placement, 0, at}); }
  // The question after a foul, or after the foul of a retaken shot.
  void AskRetake(bool retakenShot) {
    Send({retakenShot ? PeerMessage::Kind::ReplayRetakenQuestion : PeerMessage::Kind::RetakeQuestion});
  }
  void SendNewGameRequest(std::string_view code) {
    Send({PeerMessage::Kind::NewGameRequest, 0, Point{}, std::string(code)});
  }
  void SendShootAgain() { Send({PeerMessage::Kind::ShootAgain}); }
  void SendPushout() { Send({PeerMessage::Kind::Pushout}); }
  virtual void OfferScoreReport() = 0;
  // The outermost PlayShot has refereed its shot (struck from `shooter`'s seat, a break-off
  // when `breakOff`): the link handles what it held back while the shot ran.
  virtual void ShotRefereed(int16_t shooter, bool breakOff) {
    (void)shooter;
    (void)breakOff;
  }
};

struct ISettings {
  virtual ~ISettings() = default;
  virtual std::string GetSetting(std::string_view section, std::string_view key,
                                 std::string_view defaultValue) = 0;
  virtual void SaveSetting(std::string_view section, std::string_view key,
                           std::string_view value) = 0;
};

struct IFiles {
  virtual ~IFiles() = default;
  virtual std::optional<std::vector<uint8_t>> ReadAll(std::string_view path) = 0;
};

// The set of outward operations a Game is built with. None may be null.
struct Outward {
  IView* View = nullptr;
  ISound* Sound = nullptr;
  IHost* Host = nullptr;
  IDialogs* Dialogs = nullptr;
  IMenus* Menus = nullptr;
  IPeerLink* Peer = nullptr;
  ISettings* Settings = nullptr;
  IFiles* Files = nullptr;
};
