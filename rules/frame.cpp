// The start of a frame: a new rack, new players and a clean shot state.
#include "rules/game.h"
#include "table/numeric.h"

namespace {

constexpr std::array<const char*, 21> kNumberWords = {
    "",        "One",     "Two",       "Three",    "Four",     "Five",    "Six",
    "Seven",   "eight",   "Nine",      "Ten",      "Eleven",   "Twelve",  "Thirteen",
    "Fourteen", "Fifteen", "Sixteen",  "Seventeen", "",        "Nineteen", "Twenty"};

}  // namespace

void Game::StartNewFrame(bool keepScores, bool hideTable) {
  if (hideTable) View.SetTableVisible(false);
  View.SetTableDefaultPointer();
  const int16_t score1 = Players[1].Score, score2 = Players[2].Score, shooter = CurrentPlayer;
  // The rack reads the legs won (the network nine-ball rack): a new match starts from none.
  if (!keepScores) Players[1].Score = Players[2].Score = 0;
  AwaitingPeerAck = false;

  if (!SetUpDesignedFrame(keepScores)) {
    // Cleared first, so that the reset composes the standard table's picture.
    DesignedTableInUse = false;
    ResetFrame();
  }

  if (keepScores) {
    // Legs carry over, and the winner of the last leg breaks.
    Players[1].Score = score1;
    Players[2].Score = score2;
    CurrentPlayer = shooter;
  }
  if (hideTable) View.SetTableVisible(true);
  SetUpPlayers();
}

void Game::StartChallengeMatch() {
  DesignedTableInUse = false;
  StartNewFrame(false, true);
}

void Game::ResetFrame(bool composeTable) {
  // A computer turn in progress learns from this that its search now looks at another frame.
  ++FrameSerial;
  FrameFamily = GameFamily;
  GameHalted = false;
  HaltedFor = HaltReason::None;
  FreeBall = false;
  // A foul of the new frame is never a repeat of one in the last frame.
  OffenderPlayingAgain = false;
  LocalPlayer = 0;
  Players[1].IsComputer = Players[2].IsComputer = false;

  SetupBalls();
  SetupCushions();
  SetupPockets();
  if (composeTable) SetTableSize();
  else table.SetStandardTableFields();
  View.CreateBallSprites();
  InitPlayers();
  // Both seats start on a red, or on the lowest colour when the rack holds no red.
  SetNextBallOn();
  BallOn[OtherPlayer()] = BallOn[CurrentPlayer];

  PositioningWhite = false;
  View.ShowMainWindow();
  Closing = false;
  for (size_t n = 0; n < kNumberWords.size(); ++n) NumberWords[n] = kNumberWords[n];
  Randomize();

  Shot.ClearScoreAndFoul();
  CurrentBreak = 0;
  View.CentreSpinMarker();
}

void Game::ResetBallShotFlags() {
  for (int i = 1; i <= table.BallCount; ++i) table.Balls[i].HitCushion = false;
}

void Game::PauseSeconds(float seconds) {
  const int32_t ms = numeric::RoundI32(static_cast<float>(seconds * 1000.0f));
  if (ms > 0) Host.BlockFor(ms / 1000.0);
}
