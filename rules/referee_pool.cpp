// The pool referee once the balls rest: pots judged against the shooter's group, groups given
// on an open table, the end of the game, and the turn with the two visits after a foul.
#include "table/game.h"

void Game::RefereePoolShot() {
  Player& shooter = Players[CurrentPlayer];
  Player& opponent = Players[OtherPlayer()];
  if (!Shot.Foul) {
    const int32_t target = shooter.TargetGroup;
    if (shooter.Group != 0 && (target == GroupSpots || target == GroupStripes)) {
      // Anything but the own group is a foul, the black and the cue ball included.
      for (int k = 1; k <= Shot.PottedCount; ++k)
        if (Balls[Shot.Potted[k]].Group != target) Shot.Foul = true;
    } else if (shooter.Group == 0) {
      // An open table: potting one kind only gives the groups.
      bool spots = false, stripes = false;
      for (int k = 1; k <= Shot.PottedCount; ++k) {
        spots = spots || Balls[Shot.Potted[k]].Group == GroupSpots;
        stripes = stripes || Balls[Shot.Potted[k]].Group == GroupStripes;
      }
      if (spots != stripes) {
        const int32_t own = spots ? GroupSpots : GroupStripes;
        const int32_t other = spots ? GroupStripes : GroupSpots;
        shooter.Group = shooter.TargetGroup = own;
        opponent.Group = opponent.TargetGroup = other;
      }
    }
    // On the black (target 4) PotBall has judged the black already; any other pot is legal.
  }
  // A group cleared leaves its player on the black, foul or not and whoever potted its last
  // ball; so does a group that a design lacks, once it is given.
  for (int16_t seat = 1; seat <= 2; ++seat) {
    int32_t& target = Players[seat].TargetGroup;
    if ((target == GroupSpots || target == GroupStripes) && CountGroupOnTable(seat) == 0)
      target = GroupBlack;
  }

  BreakOffPending = false;
  if (Shot.FirstHit == 0) Shot.Foul = true;
  if (Shot.Foul && !FreeBall) ShowFoulSign();
  CheckGameOver();
  if (ShotFrameChanged()) return;
  RespotBallsPool();
  View.DrawBalls();

  // After a foul the incoming player has two visits; a foul or a miss on the first of them
  // uses it up, and the turn stays for the second.
  if (Shot.Foul || Shot.ShotScore == 0) {
    if (FreeBall) {
      FreeBall = false;
    } else {
      NextPlayer();
      if (Shot.Foul) FreeBall = true;
    }
  }
  RedrawAfterShot();
}
