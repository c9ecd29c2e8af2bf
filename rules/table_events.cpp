// The table's step as the game hears it.
#include "rules/game.h"

int16_t Game::TableEvents::FirstHit() const { return G.Shot.FirstHit; }

int32_t Game::TableEvents::FirstContact(int16_t j) { return G.JudgeFirstContact(j); }

// A trial shot ends at its first foul.
bool Game::TableEvents::EndStepHere() { return G.TrialShot && G.Shot.Foul; }

void Game::TableEvents::BallPotted(int16_t i, int16_t pocket) { G.PotBall(i, pocket); }

void Game::TableEvents::BallErased(int16_t i) {
  if (!G.DontDraw) G.View.EraseBall(i);
}

void Game::TableEvents::BallDrawn(int16_t i) {
  if (G.DontDraw) return;
  G.View.DrawBall(i);
  G.table.SetDrawnPlace(i);
}

// The foul sign shows while a foul stands, unless a free ball (pool) or a claimed pushout
// (the others) lets the shot stand.
void Game::TableEvents::StepEnded() {
  if (G.DontDraw) return;
  if (G.Shot.Foul && !(G.GameFamily == FamilyPool && G.FreeBall) &&
      !(G.GameFamily != FamilyPool && G.PushoutClaimed))
    G.View.PaintFoulSign();
  G.View.PresentDirtyTiles();
}

void Game::TableEvents::ContactSound(std::string_view name) { G.PlayShotSound(name); }

void Game::TableEvents::Trace(std::string_view line) { G.View.dbug(line); }

bool Game::TableEvents::TraceShown() const { return G.View.DebugShown(); }

// Pool and nine-ball balls carry markings. A trial shot is never drawn and its balls,
// markings too, are put back after it: it rolls no marking.
bool Game::TableEvents::MarkingsRoll() const {
  return (G.GameFamily == FamilyPool || G.GameFamily == FamilyNineBall) && !G.TrialShot;
}
