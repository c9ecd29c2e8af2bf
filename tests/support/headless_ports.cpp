#include "headless_ports.h"

#include <cmath>

#include "net/wire_text.h"

HeadlessPorts::HeadlessPorts() {
  for (MenuItem m : {MenuItem::mnuRegularTable, MenuItem::TargetCloseup, MenuItem::TargetExit,
                     MenuItem::Easy, MenuItem::p_2LocalPlayers, MenuItem::ShortSnooker})
    Checks[m] = true;
}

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
void HeadlessPorts::DrawCueOnTable(Point, Point, Point, int32_t) { Record("DrawCueOnTable"); }
void HeadlessPorts::EraseCueFromTable(Point, Point, Point) { Record("EraseCueFromTable"); }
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
  Now += 0.001;
  if (OnPump) OnPump();
}
void HeadlessPorts::PumpUntil(const std::function<bool()>& done) {
  int n = 0;
  do {
    DoEvents();
  } while (!done() && ++n < MaxPumps);
}
void HeadlessPorts::BlockFor(double seconds) { Now += seconds; }
void HeadlessPorts::YieldTimeSlice() {}
float HeadlessPorts::TimeOfDay() { return static_cast<float>(std::fmod(Now, 86400.0)); }

Answer HeadlessPorts::MsgBox(std::string_view text, std::string_view title, Box kind) {
  BoxesShown.push_back(std::string(title) + "|" + std::string(text));
  if (kind != Box::YesNoQuestion) return Answer::Ok;
  auto it = AnswerByTitle.find(title);
  return it != AnswerByTitle.end() ? it->second : DefaultYesNo;
}
void HeadlessPorts::Notice(std::string_view text, std::string_view title) {
  BoxesShown.push_back(std::string(title) + "|" + std::string(text));
  NoticesShown.push_back(BoxesShown.back());
}
std::string HeadlessPorts::InputBox(std::string_view prompt, std::string_view title,
                                    std::string_view defaultText) {
  BoxesShown.push_back(std::string(title) + "|" + std::string(prompt));
  if (InputAnswers.empty()) return std::string(defaultText);
  std::string a = InputAnswers.front();
  InputAnswers.pop_front();
  return a;
}
std::string HeadlessPorts::OpenFile(std::string_view initial, std::string_view) {
  if (FileAnswers.empty()) return std::string(initial);
  std::string a = FileAnswers.front();
  FileAnswers.pop_front();
  return a;
}

bool HeadlessPorts::Checked(MenuItem item) {
  auto it = Checks.find(item);
  return it != Checks.end() && it->second;
}
void HeadlessPorts::SetChecked(MenuItem item, bool checked) { Checks[item] = checked; }

void HeadlessPorts::Send(const PeerMessage& m) { Sent.push_back(net::WireText(m)); }
void HeadlessPorts::OfferScoreReport() { Record("OfferScoreReport"); }

std::string HeadlessPorts::GetSetting(std::string_view section, std::string_view key,
                                      std::string_view defaultValue) {
  auto it = SettingsStore.find(std::string(section) + "/" + std::string(key));
  return it != SettingsStore.end() ? it->second : std::string(defaultValue);
}
void HeadlessPorts::SaveSetting(std::string_view section, std::string_view key, std::string_view value) {
  SettingsStore[std::string(section) + "/" + std::string(key)] = std::string(value);
}

std::optional<std::vector<uint8_t>> HeadlessPorts::ReadAll(std::string_view path) {
  auto it = FileStore.find(path);
  if (it == FileStore.end()) return std::nullopt;
  return it->second;
}
