// Snooker scoring: the break, penalties and their spoken numbers, the turn, the ball on,
// and the measures of what is left on the table.
#include <string>

#include "rules/game.h"
#include "table/numeric.h"

using numeric::SaturateI16;

namespace {

// The wave of a spoken number; numbers without a word of their own are not spoken.
bool SpokenNumber(const std::array<std::string, 21>& words, int n, std::string& wave) {
  if (n < 1 || n > 20) return false;
  wave = words[n] + ".wav";
  return true;
}

}  // namespace

void Game::RuleSnookerScore(const std::vector<Ball>& balls, SnookerRuling& r) const {
  const int16_t on = BallOn[CurrentPlayer];
  r.Foul = Shot.Foul;
  r.Penalty = Shot.FoulValue;
  if (Shot.FirstHit == 0) {
    r.Foul = true;
    if (r.Penalty < 4) r.Penalty = 4;
    const bool onInSet = on >= 1 && on <= table.BallCount;  // a design may lack the colours
    if (onInSet && (on == BlueBall || on == PinkBall || on == BlackBall)) r.Penalty = table.Balls[on].Value;
  }
  if (!r.Foul) r.Penalty = 0;
  r.Break = r.Foul ? CurrentBreak : SaturateI16(int64_t(CurrentBreak) + Shot.ShotScore);
  r.Scores = {0, Players[1].Score, Players[2].Score};
  r.VisitEnds = r.Foul || Shot.ShotScore == 0;
  if (r.VisitEnds) {
    for (int16_t s = 1; s <= 2; ++s)
      r.Scores[s] = SaturateI16(int64_t(r.Scores[s]) + (s == CurrentPlayer ? r.Break : r.Penalty));
    r.ShooterBallOn = on == AnyColour ? AnyRed : on;
    r.NextPlayer = OtherPlayer();
    r.NextBallOn = GameFamily == FamilySnooker ? BallOnLeft(balls) : BallOn[r.NextPlayer];
  } else {
    r.NextPlayer = CurrentPlayer;
    r.NextBallOn = Shot.RedPotted ? AnyColour : GameFamily == FamilySnooker ? BallOnLeft(balls) : on;
    r.ShooterBallOn = r.NextBallOn;
  }
  r.FrameOver = GameFamily == FamilySnooker && r.NextBallOn == 0;
}

void Game::ShowSnookerScore(const SnookerRuling& r) {
  Shot.Foul = r.Foul;
  if (r.Foul) Shot.FoulValue = r.Penalty;

  std::string wave;
  if (!r.Foul) {
    CurrentBreak = r.Break;
    // Said after every shot without a foul, so a miss repeats the break already reached.
    if (SpokenNumber(NumberWords, r.Break, wave)) Sound.QueueWav(wave, 0.2f);
  }

  if (r.VisitEnds) {
    Players[1].Score = r.Scores[1];
    Players[2].Score = r.Scores[2];
    if (r.Foul) {
      Sound.QueueWav("foul.wav", 0);
      if (SpokenNumber(NumberWords, r.Penalty, wave)) Sound.QueueWav(wave, 0.7f);
      Sound.WaitForSoundQueue();
      // The ruling is of this frame: one begun while the calls were said keeps its own turn.
      if (ShotFrameChanged()) return;
    }
    BallOn[CurrentPlayer] = r.ShooterBallOn;
    NextPlayer();
  }
  BallOn[CurrentPlayer] = r.NextBallOn;
  if (r.VisitEnds) CurrentBreak = 0;
}

void Game::ScoreSnookerShot() {
  SnookerRuling r;
  RuleSnookerScore(table.Balls, r);
  ShowSnookerScore(r);
}

int16_t Game::BallOnLeft(const std::vector<Ball>& balls) const {
  for (int i = 2; i <= RedCount + 1 && i <= table.BallCount; ++i)
    if (balls[i].OnTable) return AnyRed;
  for (int i = RedCount + 2; i <= table.BallCount; ++i)
    if (balls[i].OnTable) return static_cast<int16_t>(i);
  return 0;
}

void Game::SetNextBallOn() {
  if (GameFamily != FamilySnooker) return;
  BallOn[CurrentPlayer] = BallOnLeft(table.Balls);
}

int16_t Game::PointsRemaining() const {
  int64_t points = 0;
  for (int i = 2; i <= table.BallCount; ++i) {
    const Ball& b = table.Balls[i];
    if (!b.OnTable) continue;
    // A red is worth itself and the black that may follow it.
    points += b.Value == 1 ? 8 : b.Value;
  }
  if (BallOn[CurrentPlayer] == AnyColour) points += 7;
  return SaturateI16(points);
}

bool Game::NeedSnookers() const {
  if (GameFamily == FamilyPool || GameFamily == FamilyNineBall) return false;
  const int64_t deficit =
      int64_t(Players[OtherPlayer()].Score) - (int64_t(Players[CurrentPlayer].Score) + CurrentBreak);
  return PointsRemaining() < deficit;
}
