// Snooker scoring: the break, penalties and their spoken numbers, the turn, the ball on,
// and the measures of what is left on the table.
#include <string>

#include "table/game.h"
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

void Game::ScoreSnookerShot() {
  const int16_t on = BallOn[CurrentPlayer];
  if (Shot.FirstHit == 0) {
    Shot.Foul = true;
    if (Shot.FoulValue < 4) Shot.FoulValue = 4;
    const bool onInSet = on >= 1 && on <= BallCount;  // a design may lack the colours
    if (onInSet && (on == BlueBall || on == PinkBall || on == BlackBall)) Shot.FoulValue = Balls[on].Value;
  }

  std::string wave;
  if (!Shot.Foul) {
    CurrentBreak = SaturateI16(int64_t(CurrentBreak) + Shot.ShotScore);
    // Said after every shot without a foul, so a miss repeats the break already reached.
    if (SpokenNumber(NumberWords, CurrentBreak, wave)) Sound.QueueWav(wave, 0.2f);
  }

  if (Shot.Foul || Shot.ShotScore == 0) {
    Player& shooter = Players[CurrentPlayer];
    shooter.Score = SaturateI16(int64_t(shooter.Score) + CurrentBreak);
    if (Shot.Foul) {
      AwardPointsToOthers(CurrentPlayer, Shot.FoulValue);
      Sound.QueueWav("foul.wav", 0);
      if (SpokenNumber(NumberWords, Shot.FoulValue, wave)) Sound.QueueWav(wave, 0.7f);
      Sound.WaitForSoundQueue();
    }
    if (BallOn[CurrentPlayer] == AnyColour) BallOn[CurrentPlayer] = AnyRed;
    NextPlayer();
    SetNextBallOn();
    CurrentBreak = 0;
    return;
  }

  if (Shot.RedPotted) BallOn[CurrentPlayer] = AnyColour;
  else SetNextBallOn();
}

void Game::SetNextBallOn() {
  if (GameFamily != FamilySnooker) return;
  for (int i = 2; i <= RedCount + 1 && i <= BallCount; ++i)
    if (Balls[i].OnTable) {
      BallOn[CurrentPlayer] = AnyRed;
      return;
    }
  for (int i = RedCount + 2; i <= BallCount; ++i)
    if (Balls[i].OnTable) {
      BallOn[CurrentPlayer] = static_cast<int16_t>(i);
      return;
    }
  BallOn[CurrentPlayer] = 0;
}

void Game::AwardPointsToOthers(int16_t seat, int16_t points) {
  for (int s = 1; s <= PlayerCount; ++s)
    if (s != seat) Players[s].Score = SaturateI16(int64_t(Players[s].Score) + points);
}

int16_t Game::PointsRemaining() const {
  int64_t points = 0;
  for (int i = 2; i <= BallCount; ++i) {
    const Ball& b = Balls[i];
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
