// The player's statistics in the settings section "Scores", and the record break.
#include <string>

#include "rules/game.h"
#include "table/lenient_number.h"
#include "table/numeric.h"

void Game::RaiseScoreStatistic(std::string_view key) {
  const int64_t count = numeric::RoundI32(LeadingNumber(Settings.GetSetting("Scores", key, "")));
  Settings.SaveSetting("Scores", key, std::to_string(numeric::SaturateI32(count + 1)));
}

// Kept here rather than in the panel painter, so that the record is kept however the
// panel is drawn, headless runs included.
void Game::RecordHighestBreak() {
  if (GameFamily != FamilySnooker) return;
  if (CurrentPlayer != LocalPlayer || DesignedTableInUse) return;
  const double stored = LeadingNumber(Settings.GetSetting("Scores", "HighestBreak", ""));
  if (stored < CurrentBreak) Settings.SaveSetting("Scores", "HighestBreak", std::to_string(CurrentBreak));
}

void Game::RepaintPanel() {
  RecordHighestBreak();
  View.PaintPanel();
}
