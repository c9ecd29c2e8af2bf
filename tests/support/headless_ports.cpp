/*
 * Implements the headless double's outward calls. View, sound and score-report calls go through
 * Record, which passes each call to CallSink and, while RecordCalls is set, appends it to Calls.
 * Host, dialog, menu, setting, file and peer calls reach only the sink, through Log, and keep
 * their effects in the public members instead. Dialogs append "title|text" to BoxesShown and take
 * their answers from the scripted maps and queues. Time moves only when DoEvents or BlockFor
 * advances Now.
 */
#include "headless_ports.h"

#include <cmath>

#include "net/wire_text.h"

// The start-up menu state: these items read as checked, and any other item reads unchecked because
// Checked finds no entry for it.
HeadlessPorts::HeadlessPorts() {
  for (MenuItem m : {MenuItem::mnuRegularTable, MenuItem::TargetCloseup, MenuItem::TargetExit,
                     MenuItem::Easy, MenuItem::p_2LocalPlayers, MenuItem::ShortSnooker})
    Checks[m] = true;
}

// Counts calls named exactly so, or followed at once by "(": "DrawBall" counts "DrawBall(3)" but
// not "DrawBalls". Calls stays empty while RecordCalls is clear, so the count is then 0.
int HeadlessPorts::CountOf(std::string_view name) const {
  int n = 0;
  for (const auto& c : Calls)
    if (c == name || (c.size() > name.size() && c.compare(0, name.size(), name) == 0 && c[name.size()] == '('))
      ++n;
  return n;
}

void HeadlessPorts::EraseBall(int i) { Record("EraseBall(" + std::to_string(i) + ")"); }
void HeadlessPorts::DrawBall(int i) { Record("DrawBall(" + std::to_string(i) + ")"); }
void HeadlessPorts::DrawBalls() { Record("DrawBalls"); }
void HeadlessPorts::DrawTableBase() { Record("DrawTableBase"); }
void HeadlessPorts::PaintFoulSign() { Record("PaintFoulSign"); }
void HeadlessPorts::PresentDirtyTiles() { Record("PresentDirtyTiles"); }
void HeadlessPorts::SetClothColourAndDrawTable() { Record("SetClothColourAndDrawTable"); }
void HeadlessPorts::SetClothColour() { Record("SetClothColour"); }
void HeadlessPorts::LayoutTable() { Record("LayoutTable"); }
void HeadlessPorts::RebuildTableView() { Record("RebuildTableView"); }
void HeadlessPorts::CreateBallSprites() { Record("CreateBallSprites"); }
void HeadlessPorts::PaintPanel() { Record("PaintPanel"); }
void HeadlessPorts::ShowThinkingPane() { Record("ShowThinkingPane"); }
void HeadlessPorts::HideThinkingPane() { Record("HideThinkingPane"); }
void HeadlessPorts::ThinkingMeterTick() { Record("ThinkingMeterTick"); }
namespace {
std::string PointText(Point p) { return std::to_string(p.X) + " " + std::to_string(p.Y); }
}  // namespace
// The calls list names the cue's calls alone; the sink sees their points as well.
void HeadlessPorts::DrawCueOnTable(Point start, Point tip, Point trajEnd, int32_t trajColour) {
  if (RecordCalls) Calls.push_back("DrawCueOnTable");
  Log("DrawCueOnTable(" + PointText(start) + "," + PointText(tip) + "," + PointText(trajEnd) +
      "," + std::to_string(trajColour) + ")");
}
void HeadlessPorts::EraseCueFromTable(Point start, Point tip, Point trajEnd) {
  if (RecordCalls) Calls.push_back("EraseCueFromTable");
  Log("EraseCueFromTable(" + PointText(start) + "," + PointText(tip) + "," + PointText(trajEnd) + ")");
}
void HeadlessPorts::ShowWhiteCursor(int32_t d) { Record("ShowWhiteCursor(" + std::to_string(d) + ")"); }
void HeadlessPorts::HideWhiteCursor() { Record("HideWhiteCursor"); }
void HeadlessPorts::SetTableVisible(bool v) { Record(v ? "SetTableVisible(1)" : "SetTableVisible(0)"); }
void HeadlessPorts::SetTableDefaultPointer() { Record("SetTableDefaultPointer"); }
void HeadlessPorts::CentreSpinMarker() { Record("CentreSpinMarker"); }
void HeadlessPorts::ResetSpinMarker() { Record("ResetSpinMarker"); }
void HeadlessPorts::ShowMainWindow() { Record("ShowMainWindow"); }
void HeadlessPorts::UnloadMainWindow() { Record("UnloadMainWindow"); }
void HeadlessPorts::dbug(std::string_view text) { Record("dbug(" + std::string(text) + ")"); }

void HeadlessPorts::PlayWave(std::string_view name) { Record("PlayWave(" + std::string(name) + ")"); }
void HeadlessPorts::QueueWav(std::string_view name, float delay) {
  Record("QueueWav(" + std::string(name) + "," + std::to_string(delay) + ")");
}
void HeadlessPorts::WaitForSoundQueue() { Record("WaitForSoundQueue"); }

void HeadlessPorts::DoEvents() {
  Log("DoEvents");
  // Each pump advances the virtual clock by a millisecond, so 1000 pumps make one second. OnPump
  // runs after the clock has moved.
  Now += 0.001;
  if (OnPump) OnPump();
}
void HeadlessPorts::PumpUntil(const std::function<bool()>& done) {
  Log("PumpUntil");
  // The do-while pumps at least once, even when done already holds. It stops after MaxPumps passes
  // (10000 by default, ten virtual seconds) whether or not done ever held, and the caller cannot
  // tell which happened.
  int n = 0;
  do {
    DoEvents();
  } while (!done() && ++n < MaxPumps);
}
void HeadlessPorts::BlockFor(double seconds) {
  Log("BlockFor(" + std::to_string(seconds) + ")");
  Now += seconds;
}
void HeadlessPorts::YieldTimeSlice() { Log("YieldTimeSlice"); }
float HeadlessPorts::TimeOfDay() {
  Log("TimeOfDay");
  // Wraps Now at midnight, so a Now of 86400.5 reads as 0.5.
  return static_cast<float>(std::fmod(Now, 86400.0));
}

Answer HeadlessPorts::MsgBox(std::string_view text, std::string_view title, Box kind) {
  BoxesShown.push_back(std::string(title) + "|" + std::string(text));
  Log("MsgBox(" + BoxesShown.back() + ")");
  // Every box is recorded before it is answered. Only yes/no questions look up AnswerByTitle,
  // keyed on the title alone, and fall back to DefaultYesNo; every other kind answers Ok.
  if (kind != Box::YesNoQuestion) return Answer::Ok;
  auto it = AnswerByTitle.find(title);
  return it != AnswerByTitle.end() ? it->second : DefaultYesNo;
}
void HeadlessPorts::Notice(std::string_view text, std::string_view title) {
  BoxesShown.push_back(std::string(title) + "|" + std::string(text));
  NoticesShown.push_back(BoxesShown.back());
  Log("Notice(" + BoxesShown.back() + ")");
}
std::string HeadlessPorts::InputBox(std::string_view prompt, std::string_view title,
                                    std::string_view defaultText) {
  BoxesShown.push_back(std::string(title) + "|" + std::string(prompt));
  Log("InputBox(" + BoxesShown.back() + ")");
  // Scripted answers are used front first. Once the queue runs dry, the default text comes back as
  // if the user had accepted it.
  if (InputAnswers.empty()) return std::string(defaultText);
  std::string a = InputAnswers.front();
  InputAnswers.pop_front();
  return a;
}
std::string HeadlessPorts::OpenFile(std::string_view initial, std::string_view) {
  Log("OpenFile(" + std::string(initial) + ")");
  // The filter is ignored, and with no scripted answer the initial name is returned as the chosen
  // file.
  if (FileAnswers.empty()) return std::string(initial);
  std::string a = FileAnswers.front();
  FileAnswers.pop_front();
  return a;
}

bool HeadlessPorts::Checked(MenuItem item) {
  Log("Checked(" + std::to_string(static_cast<int>(item)) + ")");
  auto it = Checks.find(item);
  // An item with no entry reads as unchecked, without adding an entry for it.
  return it != Checks.end() && it->second;
}
void HeadlessPorts::SetChecked(MenuItem item, bool checked) {
  Log("SetChecked(" + std::to_string(static_cast<int>(item)) + "," + (checked ? "1" : "0") + ")");
  Checks[item] = checked;
}

void HeadlessPorts::Send(const PeerMessage& m) {
  // The peer message is stored in the form net::WireText gives it, so tests compare the text the
  // link would carry.
  Sent.push_back(net::WireText(m));
  Log("Send(" + Sent.back() + ")");
}
void HeadlessPorts::OfferScoreReport() { Record("OfferScoreReport"); }

std::string HeadlessPorts::GetSetting(std::string_view section, std::string_view key,
                                      std::string_view defaultValue) {
  Log("GetSetting(" + std::string(section) + "/" + std::string(key) + ")");
  // Settings live under "Section/Key". A missing key returns defaultValue and does not store it,
  // so the next read returns the default again.
  auto it = SettingsStore.find(std::string(section) + "/" + std::string(key));
  return it != SettingsStore.end() ? it->second : std::string(defaultValue);
}
void HeadlessPorts::SaveSetting(std::string_view section, std::string_view key, std::string_view value) {
  Log("SaveSetting(" + std::string(section) + "/" + std::string(key) + "=" + std::string(value) + ")");
  SettingsStore[std::string(section) + "/" + std::string(key)] = std::string(value);
}

std::optional<std::vector<uint8_t>> HeadlessPorts::ReadAll(std::string_view path) {
  Log("ReadAll(" + std::string(path) + ")");
  auto it = FileStore.find(path);
  // A path never put in FileStore reads as nullopt, a missing file; a stored path returns its
  // bytes.
  if (it == FileStore.end()) return std::nullopt;
  return it->second;
}
