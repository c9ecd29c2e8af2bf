// The headless double of the engine's outward operations: records every call, answers
// dialogs from a script, keeps menus, settings and files in memory, and runs on a virtual
// clock with no high-resolution counter (shots run unpaced).
#pragma once

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "rules/game.h"

class HeadlessPorts : public IView, public ISound, public IHost, public IDialogs, public IMenus,
                      public IPeerLink, public ISettings, public IFiles {
 public:
  HeadlessPorts();

  Outward Ports() { return Outward{this, this, this, this, this, this, this, this}; }

  // Every outward call, in order, as "Name" or "Name(args)"; none while RecordCalls is clear
  // (whole games would otherwise collect millions of drawing calls).
  std::vector<std::string> Calls;
  bool RecordCalls = true;
  int CountOf(std::string_view name) const;
  void ClearCalls() { Calls.clear(); }
  // When set, receives every outward call as it is made, recorded or not, with the boxes,
  // the host's calls, menus, settings and peer messages besides (for the golden logs).
  std::function<void(std::string_view)> CallSink;

  // Dialogs: boxes shown as "title|text"; answers by title, else the defaults. A notice (a box
  // that waits for nobody) is among them, and in NoticesShown too.
  std::vector<std::string> BoxesShown;
  std::vector<std::string> NoticesShown;
  std::map<std::string, Answer, std::less<>> AnswerByTitle;
  Answer DefaultYesNo = Answer::No;
  std::deque<std::string> InputAnswers;     // used in order; empty means the default text
  std::deque<std::string> FileAnswers;      // used in order; empty means the initial name
  bool FileDialog = true;                   // whether the file dialog can be shown

  // Menu check marks, the start-up state of the menus.
  std::map<MenuItem, bool> Checks;

  std::map<std::string, std::string, std::less<>> SettingsStore;   // "Section/Key" -> value
  std::map<std::string, std::vector<uint8_t>, std::less<>> FileStore;
  std::vector<std::string> Sent;                                    // text sent to the peer

  // Virtual clock: seconds since midnight, advanced by BlockFor and each pump.
  double Now = 12 * 3600.0;
  // Runs at each DoEvents and each pass of PumpUntil; PumpUntil gives up after MaxPumps.
  std::function<void()> OnPump;
  int MaxPumps = 10000;

  // IView
  void EraseBall(int i) override;
  void DrawBall(int i) override;
  void DrawBalls() override;
  void DrawTableBase() override;
  void PaintFoulSign() override;
  void PresentDirtyTiles() override;
  void SetClothColourAndDrawTable() override;
  void SetClothColour() override;
  void LayoutTable() override;
  void RebuildTableView() override;
  void CreateBallSprites() override;
  void PaintPanel() override;
  void ShowThinkingPane() override;
  void HideThinkingPane() override;
  void ThinkingMeterTick() override;
  void DrawCueOnTable(Point start, Point tip, Point trajEnd, int32_t trajColour) override;
  void EraseCueFromTable(Point start, Point tip, Point trajEnd) override;
  void ShowWhiteCursor(int32_t diameter) override;
  void HideWhiteCursor() override;
  void SetTableVisible(bool visible) override;
  void SetTableDefaultPointer() override;
  void CentreSpinMarker() override;
  void ResetSpinMarker() override;
  void ShowMainWindow() override;
  void UnloadMainWindow() override;
  void dbug(std::string_view text) override;
  bool DebugShown() const override { return RecordCalls || CallSink; }
  // ISound
  void PlayWave(std::string_view name) override;
  void QueueWav(std::string_view name, float delay) override;
  void WaitForSoundQueue() override;
  // IHost
  void DoEvents() override;
  void PumpUntil(const std::function<bool()>& done) override;
  void BlockFor(double seconds) override;
  void YieldTimeSlice() override;
  float TimeOfDay() override;
  bool HaveCounter() override { return false; }
  int64_t Counter() override { return 0; }
  int64_t CounterFrequency() override { return 0; }
  // IDialogs
  Answer MsgBox(std::string_view text, std::string_view title, Box kind) override;
  void Notice(std::string_view text, std::string_view title) override;
  std::string InputBox(std::string_view prompt, std::string_view title,
                       std::string_view defaultText) override;
  std::string OpenFile(std::string_view initial, std::string_view filter) override;
  bool HaveFileDialog() override { return FileDialog; }
  // IMenus
  bool Checked(MenuItem item) override;
  void SetChecked(MenuItem item, bool checked) override;
  // IPeerLink
  void Send(const PeerMessage& m) override;   // recorded as the link spells it
  void OfferScoreReport() override;
  // ISettings
  std::string GetSetting(std::string_view section, std::string_view key,
                         std::string_view defaultValue) override;
  void SaveSetting(std::string_view section, std::string_view key, std::string_view value) override;
  // IFiles
  std::optional<std::vector<uint8_t>> ReadAll(std::string_view path) override;

 private:
  void Record(std::string call) {
    if (CallSink) CallSink(call);
    if (RecordCalls) Calls.push_back(std::move(call));
  }
  // A call that only the sink sees.
  void Log(const std::string& call) {
    if (CallSink) CallSink(call);
  }
};

// The game that a game item of the menu chooses (tests name games by their items).
inline Game::GameChoice GameOfItem(MenuItem item) {
  switch (item) {
    case MenuItem::ShortSnooker: return Game::GameChoice::ShortSnooker;
    case MenuItem::FullSnooker: return Game::GameChoice::FullSnooker;
    case MenuItem::Pool: return Game::GameChoice::Pool;
    case MenuItem::NineBall: return Game::GameChoice::NineBall;
    default: return Game::GameChoice::None;
  }
}

// A game on the headless double, for tests, tools and benchmarks.
struct HeadlessGame {
  HeadlessPorts Ports;
  std::unique_ptr<Game> G = std::make_unique<Game>(Ports.Ports());
};
