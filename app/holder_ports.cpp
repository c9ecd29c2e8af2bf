// The outward operations of the engine that the platform layer answers directly: window
// state, events and waits, clocks, dialogs, menu check marks, settings and files.
#include "app/holder.h"
#include "platform/dialogs.h"
#include "platform/events.h"
#include "platform/files.h"

void Holder::SetTableVisible(bool visible) { view.Table->SetVisible(visible); }
void Holder::SetTableDefaultPointer() {
  // A new frame: an aim at the last one's table is over.
  EndAim();
  view.Table->unsetCursor();
}
void Holder::UnloadMainWindow() { close(); }

void Holder::DoEvents() { platform::DoEvents(); }
void Holder::PumpUntil(const std::function<bool()>& done) { platform::PumpUntil(done); }
void Holder::BlockFor(double seconds) {
  // What was drawn must be seen during the wait; the time that takes is part of the wait.
  const double until = HostClock->Elapsed() + seconds;
  platform::FlushScreens();
  platform::SettleScreens();
  HostClock->Sleep(until - HostClock->Elapsed());
}
void Holder::YieldTimeSlice() { HostClock->YieldTimeSlice(); }
float Holder::TimeOfDay() { return HostClock->TimeOfDay(); }
bool Holder::HaveCounter() { return HostClock->HaveCounter(); }
int64_t Holder::Counter() { return HostClock->Counter(); }
int64_t Holder::CounterFrequency() { return HostClock->CounterFrequency(); }

Answer Holder::MsgBox(std::string_view text, std::string_view title, Box kind) {
  return OwnDialogPort.MsgBox(text, title, kind);
}
void Holder::Notice(std::string_view text, std::string_view title) { OwnDialogPort.Notice(text, title); }
Answer Holder::AskAboutTable(std::string_view text, std::string_view title) {
  return OwnDialogPort.AskAboutTable(text, title);
}
std::string Holder::InputBox(std::string_view prompt, std::string_view title,
                             std::string_view defaultText) {
  return OwnDialogPort.InputBox(prompt, title, defaultText);
}
std::string Holder::OpenFile(std::string_view initial, std::string_view filter) {
  return OwnDialogPort.OpenFile(initial, filter);
}

std::string Holder::GetSetting(std::string_view section, std::string_view key,
                               std::string_view defaultValue) {
  return SettingsStore.GetSetting(section, key, defaultValue);
}
void Holder::SaveSetting(std::string_view section, std::string_view key, std::string_view value) {
  SettingsStore.SaveSetting(section, key, value);
}
std::optional<std::vector<uint8_t>> Holder::ReadAll(std::string_view path) {
  return platform::ReadAll(std::string(path));
}
