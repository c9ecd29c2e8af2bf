// The pool referee once the balls rest: the ruling (pots judged against the shooter's group,
// groups given on an open table, the end of the game, and the turn with the two visits after
// a foul) worked out first, then shown.
#include "rules/game.h"

PoolRuling Game::RulePoolShot() const {
  PoolRuling r;
  r.Foul = Shot.Foul;
  for (int16_t seat = 1; seat <= 2; ++seat) {
    r.Groups[seat] = Players[seat].Group;
    r.TargetGroups[seat] = Players[seat].TargetGroup;
  }
  const int16_t shooter = CurrentPlayer, opponent = OtherPlayer();
  if (!r.Foul) {
    const int32_t target = r.TargetGroups[shooter];
    if (r.Groups[shooter] != 0 && (target == GroupSpots || target == GroupStripes)) {
      // Anything but the own group is a foul, the black and the cue ball included.
      for (int k = 1; k <= Shot.PottedCount; ++k)
        if (table.Balls[Shot.Potted[k]].Group != target) r.Foul = true;
    } else if (r.Groups[shooter] == 0) {
      // An open table: potting one kind only gives the groups.
      bool spots = false, stripes = false;
      for (int k = 1; k <= Shot.PottedCount; ++k) {
        spots = spots || table.Balls[Shot.Potted[k]].Group == GroupSpots;
        stripes = stripes || table.Balls[Shot.Potted[k]].Group == GroupStripes;
      }
      if (spots != stripes) {
        r.Groups[shooter] = r.TargetGroups[shooter] = spots ? GroupSpots : GroupStripes;
        r.Groups[opponent] = r.TargetGroups[opponent] = spots ? GroupStripes : GroupSpots;
      }
    }
    // On the black (target 4) PotBall has judged the black already; any other pot is legal.
  }
  // A group cleared leaves its player on the black, foul or not and whoever potted its last
  // ball; so does a group that a design lacks, once it is given.
  for (int32_t& target : r.TargetGroups)
    if ((target == GroupSpots || target == GroupStripes) && CountOnTable(target) == 0) target = GroupBlack;
  if (Shot.FirstHit == 0) r.Foul = true;
  r.Winner = PoolWinner(r.Foul);

  std::vector<Ball> balls = table.Balls;
  r.Respots = PlanPoolRespots(balls);

  // After a foul the incoming player has two visits; a foul or a miss on the first of them
  // uses it up, and the turn stays for the second.
  r.NextPlayer = shooter;
  r.FreeBall = FreeBall;
  if (r.Foul || Shot.ShotScore == 0) {
    if (FreeBall) {
      r.FreeBall = false;
    } else {
      r.NextPlayer = opponent;
      r.FreeBall = r.Foul;
    }
  }
  return r;
}

void Game::RefereePoolShot() {
  const PoolRuling r = RulePoolShot();
  Shot.Foul = r.Foul;
  for (int16_t seat = 1; seat <= 2; ++seat) {
    Players[seat].Group = r.Groups[seat];
    Players[seat].TargetGroup = r.TargetGroups[seat];
  }
  BreakOffPending = false;
  if (r.Foul && !FreeBall) ShowFoulSign();
  CheckGameOver();
  if (ShotFrameChanged()) return;
  if (!PutRespotsOn(r.Respots)) return;
  View.DrawBalls();

  if (r.NextPlayer != CurrentPlayer) NextPlayer();
  FreeBall = r.FreeBall;
  RedrawAfterShot();
}
