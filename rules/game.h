// The game: the match, the referees, the computer player and the designs as games, on the
// table it owns, with the procedures that act on them. The main window holds one and
// supplies the outward operations.
#pragma once

#include <array>
#include <optional>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "rules/outward.h"
#include "rules/ruling.h"
#include "table/design.h"
#include "table/random.h"
#include "table/records.h"
#include "table/shot_record.h"
#include "table/shot_result.h"
#include "table/table.h"

// One entry of a candidate list of the computer player. A list keeps slot 0 spare and its
// entries 1 to the upper bound in ascending Cost.
struct CostEntry {
  int16_t Item = 0;   // what the entry stands for, e.g. a pocket index
  int32_t Cost = 0;
};

// A strike the computer player has chosen: a direction in radians (the cue ball moves along
// (sin, cos) of it) and a speed, 300000 being a full strike.
struct ComputerShot {
  float Direction = 0;
  int32_t Speed = 0;
};

// The longest pull of the cue, in table units. A strike gives the struck ball 15 times the
// pull, so no strike the game makes has a velocity component beyond kMaxStrikeSpeed either
// way; much faster balls cross more than their diameter in a step and pass through others.
inline constexpr int32_t kLongestPull = 20000;
inline constexpr int32_t kMaxStrikeSpeed = 15 * kLongestPull;

class Game {
 public:
  explicit Game(const Outward& outward);
  virtual ~Game() = default;
  Game(const Game&) = delete;
  Game& operator=(const Game&) = delete;

  // The table the game is played on: its balls, pockets and cushions and the step that
  // moves them. Declared first, so it is made before everything else of the game.
  Table table;

  // ---- Outward operations -------------------------------------------------------------
  IView& View;
  ISound& Sound;
  IHost& Host;
  IDialogs& Dialogs;
  IMenus& Menus;
  IPeerLink& Peer;
  ISettings& Settings;
  IFiles& Files;

  // ---- Random numbers: uniform in [0, 1), reseeded from the time of day ----------------
  Random Rng;
  float Rnd() { return Rng.Next(); }
  void Randomize();

  // ---- The game on the table ----------------------------------------------------------------
  int32_t GameFamily = FamilySnooker;
  // The game family chosen: from the menu, the settings, or a network game's proposal.
  void SetGameFamily(int32_t family) { GameFamily = family; }
  // The family of the frame in play, set when its table is racked: a network game's proposal
  // changes GameFamily for a while, and the frame is refereed by this one again meanwhile.
  int32_t FrameFamily = FamilySnooker;
  int16_t RedCount = 15;
  // Ball-on codes for any red and any colour: values no ball index takes, so that a design of
  // many balls never mistakes a ball for them. They never travel and are never stored.
  static constexpr int16_t AnyRedCode = -32;
  static constexpr int16_t AnyColourCode = -33;
  int16_t AnyRed = AnyRedCode;
  int16_t AnyColour = AnyColourCode;
  int16_t YellowBall = 0, GreenBall = 0, BrownBall = 0, BlueBall = 0, PinkBall = 0, BlackBall = 0;

  // The standard table's dimensions, then the table picture composed again.
  void SetTableSize();

  // Ball sets and racks.
  void SetupBalls();
  void SetupPoolBalls();
  void SetupNineBallBalls();
  void SetDesignBallGroups();
  // YellowBall ... BlackBall: the six balls after the reds.
  void SetSnookerColourIndices();

  // Pockets, cloth outline and cushions of the standard tables.
  void SetupPockets();
  void SetupCushions();

  // ---- Coordinating flags ---------------------------------------------------------------
  // Nothing more is played in the frame: set only by Halt, cleared when a frame is reset.
  bool GameHalted = false;
  // Why the game was halted last.
  enum class HaltReason {
    None,
    GameOver,             // the frame, game or match is over by the rules
    NoRules,              // the computer has no rules to take its turn by
    ComputerConceded,     // the computer, too far behind, conceded the frame
    Closing,              // the window is closing
    Aborted,              // the player aborted the game
    LinkEnded,            // the network game's connection ended
    LeftNetworkGame,      // this side left the network game
    AwaitingDesign,       // the frame was left for a design still on its way from the peer
    ConcessionAnswered,   // the peer's concession answered here
    ConcessionAccepted,   // the peer accepted this side's concession
    ConcessionRefused,    // the peer refused it
    PeerQuitWhileAhead,   // the peer quit while winning
  };
  HaltReason HaltedFor = HaltReason::None;
  // Ends play in the frame, for the reason given.
  void Halt(HaltReason reason) {
    GameHalted = true;
    HaltedFor = reason;
  }
  // The window is closing: a flag that every wait reads, set once.
  bool Closing = false;
  void StartClosing() { Closing = true; }
  bool DontDraw = false;
  // Set for the length of each trial shot: its step ends at the first foul.
  bool TrialShot = false;
  // A flag read by the wait for the peer's acknowledgement of a shot: set as the shot is
  // sent or taken from the peer, cleared when the acknowledgement comes.
  bool AwaitingPeerAck = false;
  void AwaitPeerAck() { AwaitingPeerAck = true; }
  void PeerAcknowledgedShot() { AwaitingPeerAck = false; }
  bool PositioningWhite = false;
  bool BreakOffPending = false;

  // ---- Nine-ball pushout -----------------------------------------------------------------
  bool PushoutAllowed = false;
  bool PushoutClaimed = false;
  bool AfterPushout = false;

  // ---- The shot record: what happened while the balls moved -------------------------------
  ShotRecord Shot;
  std::vector<int16_t> BallOn = std::vector<int16_t>(3);  // per seat: ball index, AnyRed, AnyColour, 0

  // Whether a ball is a legal first target for the player to shoot.
  bool IsBallOn(int16_t ball) const;

  // ---- Players and the match -------------------------------------------------------------
  std::vector<Player> Players = std::vector<Player>(3);  // slot 0 spare; always two players
  int16_t PlayerCount = 2;
  int16_t CurrentPlayer = 1;
  int16_t BestOf = 5;               // legs of a nine-ball match, odd
  void SetBestOf(int16_t legs) { BestOf = legs; }
  bool NetworkGame = false;
  int16_t LocalPlayer = 0;
  int16_t CurrentBreak = 0;
  std::string Iam;                  // the local player's name
  void SetIam(std::string name) { Iam = std::move(name); }
  std::string OpponentName;         // the network peer's name
  // The local player's name as the peer received it, fixed for the connection, so that a
  // name edited meanwhile cannot change the seats' names (and the nine-ball rack) on one
  // side only; empty outside a network game.
  std::string LocalNameOnWire;
  bool IsChallenger = false;
  std::string LoadedDesignFile;
  std::string LastDesignFolder;     // where the last design was chosen in the file dialog
  bool DesignedTableInUse = false;

  // ---- Players, seats and turns ----------------------------------------------------------
  // A message box without a title of its own carries the application's title.
  static constexpr const char* AppTitle = "Plimberstone";

  // The two players of a new frame: seat 1 to shoot, both on any red, no scores.
  void InitPlayers();
  // Passes the turn to the next seat; the only change of turn during a frame.
  void NextPlayer();
  int16_t OtherPlayer() const;
  int16_t OtherPlayerOf(int16_t seat) const;
  // Seats and names the players for the frame just reset, settles a cue ball in hand and,
  // with the computer in seat 1, plays its turns (a whole game when both seats are the
  // computer).
  void SetUpPlayers();
  // One computer turn of the game family. Virtual so that a test can stand in for the
  // computer player.
  virtual void PlayComputerTurn();

  // ---- Snooker scoring and the ball on ---------------------------------------------------
  std::array<std::string, 21> NumberWords{};  // stems of the spoken numbers; 0 and 18 empty

  // The break, penalties, spoken numbers, the turn and the next ball on after a shot.
  void ScoreSnookerShot();
  // The ball on of the current player from the balls left; 0 when none is left.
  void SetNextBallOn();
  // The ball on that the given balls leave: any red while one is on, else the lowest colour.
  int16_t BallOnLeft(const std::vector<Ball>& balls) const;
  // The points the current player could still score.
  int16_t PointsRemaining() const;
  // Whether the current player can no longer catch up without the opponent's fouls.
  bool NeedSnookers() const;

  // ---- Re-spotting -------------------------------------------------------------------------
  // No ball's centre within two of this ball's radii of its spot.
  bool SpotIsClear(int16_t ball) const;
  // No ball but the excepted one has its centre closer than two of its own radii to (x, y).
  bool PositionIsClear(int32_t x, int32_t y, int16_t exceptedBall) const;
  // Snooker: the flagged colours back on their spots, black first.
  void RespotBalls();
  // Pool and nine-ball: the flagged object balls back on a free spot.
  void RespotBallsPool();
  // Where the flagged balls of `balls`, a copy of the table's, go back; each is placed in
  // the copy before the next is tried.
  std::vector<Respot> PlanSnookerRespots(std::vector<Ball>& balls) const;
  std::vector<Respot> PlanPoolRespots(std::vector<Ball>& balls) const;
  // Puts the planned balls on the table, telling the player of each one that finds every
  // spot covered. False, the rest left, when a frame was begun while the player was told.
  bool PutRespotsOn(const std::vector<Respot>& plan);

  // ---- Frames, games and matches ------------------------------------------------------------
  bool FreeBall = false;            // pool: the player at the table has a second visit to come
  std::string PendingDesignFile;    // design file every following frame loads; empty: regular

  void StartNewFrame(bool keepScores, bool hideTable);
  // Resets the per-frame state and racks the regular table of the game family.
  // composeTable false: the caller lays out a table of its own, which draws the table once.
  void ResetFrame(bool composeTable = true);
  // After every refereed shot: the end of the snooker frame, pool game or nine-ball leg
  // and match.
  void CheckGameOver();
  // Pool: with the black eight down, the shooter wins unless the shot fouled; 0 while it is up.
  int16_t PoolWinner(bool foul) const;
  // A snooker frame with no ball left on: over, though its end is counted after the redraw.
  bool SnookerFrameOver() const { return GameFamily == FamilySnooker && BallOn[CurrentPlayer] == 0; }
  // Nothing more is played in this frame: it has been halted, or its last ball is gone.
  bool FrameOver() const { return GameHalted || SnookerFrameOver(); }
  void ResetBallShotFlags();
  // Blocks for the given time, letting no events run.
  void PauseSeconds(float seconds);

  // ---- Statistics in the settings section "Scores" -------------------------------------------
  // Raises a statistic by one (an empty or non-numeric value counts as 0).
  void RaiseScoreStatistic(std::string_view key);
  // Keeps "HighestBreak": the local player's best snooker break on the regular table.
  void RecordHighestBreak();
  // Repaints the score panel; the record break is kept at every repaint, as the snooker
  // panel shows it.
  void RepaintPanel();

  // ---- Ball snapshot (rules/snapshot.cpp) ---------------------------------------------------
  // The moving state of the balls in its byte layout: a 16-bit ball count, then one record of
  // BallSnapshotRecordSize bytes a ball, little-endian. Kept in memory, never in a file: the
  // data and current folders may be read-only, and two copies of the program on one machine
  // must never restore each other's balls.
  static constexpr int BallSnapshotRecordSize = 50;
  std::vector<uint8_t> BallSnapshot;
  // Writes the snapshot of balls 1 to BallCount, replacing the previous one.
  void SaveBallsTmp();
  // Puts the balls back from the snapshot: its count becomes BallCount and its records go
  // into balls 1 to that count. A snapshot that is malformed, or holds more balls than the
  // array, changes nothing and gives false.
  bool LoadBallsTmp();

  // ---- Snooker foul follow-up: play again or retake (rules/foul_followup.cpp) --------------
  // The player at the table was made to play on after a foul, from the saved position.
  bool OffenderPlayingAgain = false;
  // The peer's answer to a foul question, "YES" or "NO"; empty while none has arrived. A flag
  // read by the wait for the answer, set from the link's handler by PeerAnsweredFoulQuestion.
  std::string RetakeReply;

  // After a snooker foul, on the shooter's computer: the non-offender may make the offender
  // play on, and after a repeated foul have the shot retaken from the saved position.
  void OfferReplayAfterFoul();
  // Whether the offender is to play the next shot; asked of the peer with askPeer set.
  bool AskTakeNextShotAfterFoul(bool askPeer);
  // Whether the offender is to retake the shot from the saved position.
  bool AskRetakeAfterRepeatFoul(bool askPeer);
  // The turn back to the offender, from the balls as they lie (saved for a retake).
  void OffenderPlaysAgain();
  // The turn back to the offender, from the saved position.
  void ReplayFromSavedPosition();

  // ---- Computer player: shared searches (rules/searches.cpp) --------------------------------

  // The point at signed distance Offset from (X2, Y2), square to the line from (X1, Y1).
  void OffsetAimPoint(int32_t X1, int32_t Y1, int32_t X2, int32_t Y2, int32_t Offset, int32_t& X,
                      int32_t& Y);
  // The pockets the object ball could be played into, nearest first, and the nearest one
  // (0 when none qualifies).
  void BestPocketForBall(int16_t ball, std::vector<CostEntry>& Candidates, int16_t& BestPocket);
  // Inserts an entry in cost order, after the entries of equal cost.
  static void InsertSortedByCost(int32_t Cost, int16_t Item, std::vector<CostEntry>& list);
  // No ball but Excluded, potted ones included where their records lie, is in the cue
  // ball's way straight to (X, Y).
  bool IsCuePathClear(int32_t X, int32_t Y, int16_t Excluded) const;
  // No ball on the table is in the cue ball's way straight to the ball.
  bool IsBallDirectlyHittable(int16_t ball) const;
  // How many legal targets the cue ball could hit directly, by the rules of the game family.
  int16_t CountHittableTargets() const;
  // No legal first target can be reached in a straight line.
  bool IsSnookered() const;
  // The cue ball overlaps another ball (potted ones included); touching is no overlap.
  bool CueBallOverlapsAnyBall() const;

  // ---- Computer player: cue ball in hand (rules/cue_ball_placement.cpp) ---------------------
  // The cue ball on the baulk line inside the D, clear of the balls and, with AvoidSnooker,
  // not snookered where possible.
  void PlaceCueBallInD(bool AvoidSnooker);
  // Nine-ball: the cue ball anywhere, near the lowest ball with a clear path to it.
  void PlaceCueBallAnywhere();
  // Whether a cue ball in hand may be put down at the point (X, Y), compared with the baulk
  // line as given and rounded to whole units for the rest: by the rules of the game (inside
  // the D in snooker and pool, beyond the baulk line at a nine-ball break-off), on the cloth
  // and clear of the other balls. Used for every placement: the human's press, the driver's
  // and the peer's.
  enum class Placement { Legal, OutsideD, BeforeBaulkLine, OffTheCloth, Occupied };
  Placement JudgeCueBallPlacement(double X, double Y) const;
  // The cue ball at (x, y) lies inside the cloth outline, clear of every cushion and outside
  // the reach of every pocket.
  bool CueBallFitsOnCloth(int32_t x, int32_t y) const;
  // ---- Refereeing a shot -------------------------------------------------------------------
  // Plays out the shot whose strike the caller has just made, referees it by the rules of
  // the game family, redraws table and panel and waits for the spoken calls. The main window
  // may have been closed when it returns (Closing).
  void PlayShot();
  // The ruling of the game family's referee on the shot just played, from the balls as they
  // rest and the shot record; nothing is changed, shown or sent. The referee then shows it.
  SnookerRuling RuleSnookerShot() const;
  PoolRuling RulePoolShot() const;
  NineBallRuling RuleNineBallShot() const;
  // The strike's wrong-ball foul: a human's or the peer's strike of a ball other than the cue
  // ball is a foul worth that ball's value, at least 4; nothing for the cue ball. Called just
  // before PlayShot, which keeps this foul through its reset of the shot record. Computer
  // turns never call it, so they never inherit a foul left in the record by trial shots.
  void RecordWrongBallFoul(int16_t struckBall);
  // A human's or the peer's strike of `ball`, pulled from `start` to `tip`: the ball gets
  // minus 15 times the pull (a full pull of kLongestPull gives kMaxStrikeSpeed) and the spin,
  // the strike's sound and wrong-ball foul, and the shot is played (PlayShot).
  void StrikeBall(int16_t ball, Point start, Point tip, Point spin);

  // A cue ball in hand put down at (x, y): on the table at rest, no longer in hand. The end
  // of every placement, by a human, the computer or the peer.
  void SettleCueBallAt(int32_t x, int32_t y);
  // The point a human pressed for the cue ball in hand, judged legal by
  // JudgeCueBallPlacement: the ball there, and the wait for the press over (PositionWhite
  // then settles it). A refused point is never written.
  void AcceptCueBallPlacement(int32_t x, int32_t y);

  // ---- A shot in play (rules/play_shot.cpp) ---------------------------------------------------
  // Set from the start of PlayShot until it returns: the table takes no new strike meanwhile.
  bool ShotInProgress = false;
  // A shot whose waits let a new frame begin (a menu command, say) stops refereeing there,
  // since the rest would act on the new frame's balls and turn.
  uint32_t ShotFrame = 0;   // the FrameSerial of the shot being refereed
  bool ShotFrameChanged() const { return ShotInProgress && FrameSerial != ShotFrame; }

  // ---- New games and the game menu's check marks (rules/new_game.cpp) -------------------------
  // Asks for the legs of a nine-ball match, then starts a new frame, or in a network game asks
  // the peer for one. False when the legs answer was refused: nothing started, nothing sent.
  // `reds` (10 or 15) is the snooker game chosen; 0 takes the one of ChosenGame.
  // In a network game GameFamily is the game proposed: it is put back to the frame's own
  // (FrameFamily) before any box of the request, and the proposal is kept in PendingNewGame
  // until the peer answers.
  // With regularTable the new game is on the standard table ("&Regular Table"): the table
  // changes only when the frame starts, and an empty legs answer (Esc) changes nothing.
  bool RequestNewGame(bool HideTable, int16_t reds = 0, bool regularTable = false);
  // A new game proposed to the peer and not yet answered: what NEWGAMEYES starts. Nothing of
  // the table or the match changes before then.
  struct NewGameProposal {
    int32_t Family = FamilySnooker;
    int16_t Reds = 15;        // snooker
    int16_t Legs = 5;         // nine-ball
    bool Design = false;      // a designed table: the loaded one, or DesignFile
    bool RegularTable = false;   // back to the standard table first
    std::string DesignFile;   // a design file chosen with "&Load Table", loaded on agreement
    std::optional<TableDesign> ChosenDesign;   // that file as it was read when chosen
    std::string Code;         // its game code on the wire
  };
  std::optional<NewGameProposal> PendingNewGame;
  // The longest nine-ball match: its length travels in three digits.
  static constexpr int16_t kMostLegs = 999;
  // In a network game: whether an offer of a new game waits for the peer's answer (the
  // player is then told to wait; no second offer is made).
  bool NewGameOfferWaiting();
  // In a network game, while our offer of a new game waits for the answer, no strike or
  // placement of ours goes: it could cross the agreement, and the peer could not tell which
  // frame it belongs to. True, the player told to wait, while the offer waits. (The window
  // lets a placement go while the peer waits for our answer to its foul question.)
  bool OfferHoldsPlay();
  // The peer agreed: the proposal's checks, reds, legs and family taken, a new frame started.
  void StartAgreedNewGame();
  // The four game items checked from the game family and the red count of the balls now on
  // the table; a snooker table with neither 10 nor 15 reds leaves all four unchecked.
  void CheckGameTypeMenus();

  // ---- The choices the menus show with their check marks (rules/menu_choices.cpp) -------------
  // Each is changed only through its setter, which checks the menu items that show it.
  // The game of the game menu, by the values of the "Menus"/"GameType" setting; None while a
  // snooker table of neither 10 nor 15 reds is in play. In a network game it stays the game
  // in play until the peer agrees to another (GameFamily is the one proposed meanwhile).
  enum class GameChoice : int16_t { None = 0, ShortSnooker = 1, FullSnooker = 2, Pool = 3, NineBall = 4 };
  enum class Skill { Easy, Normal, Hard };
  // Who plays: a human against the computer (the human breaking, or the computer), the
  // computer against itself, or two humans at this computer. Read when the players are seated.
  enum class PlayerMode { P1VComputer, P2VComputer, ComputerVComputer, TwoLocalPlayers };
  GameChoice ChosenGame = GameChoice::ShortSnooker;
  Skill ChosenSkill = Skill::Easy;
  PlayerMode ChosenPlayers = PlayerMode::TwoLocalPlayers;
  void SetChosenGame(GameChoice game);
  void SetChosenSkill(Skill skill);
  void SetChosenPlayers(PlayerMode mode);
  // The game that a family and a red count make (None for snooker of other reds), its family
  // (0 for None) and its reds (10 or 15; 0 for no snooker game).
  static GameChoice GameChoiceOf(int32_t family, int16_t reds);
  static int32_t FamilyOf(GameChoice game);
  static int16_t RedsOf(GameChoice game);

  // ---- Computer player: trial shots (rules/trial_shot.cpp) --------------------------------------
  // Plays out, unshown, the motion already given to the balls, cut off when a limit of cushion
  // or ball contacts is passed; gives the outcome code.
  int32_t RunTrialShot(int16_t CueCushionLimit, int16_t ObjectCushionLimit, int16_t ContactLimit);
  // Strikes the cue ball in Direction at speed Power, runs the trial, counts the targets the
  // position it leaves offers, puts the balls back and lets events run once. The shot record
  // still describes the trial afterwards.
  int32_t SimulateShotAndCountSnookers(float Direction, int32_t Power, int16_t CueCushionLimit,
                                       int16_t ObjectCushionLimit, int16_t ContactLimit,
                                       int16_t& TargetsLeft);

  // ---- Computer player: turns (rules/computer_*.cpp) ---------------------------------------------
  // Counts frame resets, so that a computer turn can tell that a frame was started while its
  // search let events run.
  uint32_t FrameSerial = 0;

  // One turn of the computer in snooker, pool and nine-ball.
  void ChooseSnookerShot();
  // Whether the current snooker player is too far behind to go on.
  bool TooFarBehind() const;
  void ComputerTurnPool();
  void ComputerTurnNineBall();

  // The searches of the turns, before any skill error. False when a frame was started while
  // the search let events run (the search then stops at once). `frame` is the FrameSerial
  // the turn began in.
  bool FindSnookerShot(uint32_t frame, ComputerShot& shot);
  bool FindPoolShot(uint32_t frame, ComputerShot& shot);
  // Nine-ball: the pot and safety stages. Found tells whether either settled the shot;
  // BestTargets is 100 when no safety trial was free of a foul; Kept is the shot kept so far
  // (speed 0 when none was).
  struct NineBallSearch {
    bool Found = false;
    int16_t BestTargets = 100;
    ComputerShot Kept;
  };
  bool FindNineBallShot(uint32_t frame, NineBallSearch& search);

  // The strike of the computer player: the cue ball's velocity for a direction and speed.
  void StrikeCueBall(float direction, int32_t speed);
  // The direction from the cue ball toward a point, as the computer aims.
  float DirectionToward(int32_t x, int32_t y) const;
  // Where the cue ball's centre must be to send the ball toward the pocket's aim point.
  Point GhostPoint(int16_t ball, int16_t pocket) const;
  // The directions of the pots of a ball worth trying: toward its ghost point for each pocket
  // it could be played into, nearest first, where the cue ball's path there is clear.
  std::vector<float> PotDirections(int16_t ball);
  // The direction to a point beside the ball, `offset` cue-ball radii square to the line
  // from the cue ball, when the cue ball's path there is clear: a thinner or fuller contact.
  bool AimBesideBall(int16_t ball, float offset, float& direction);
  // A search's sweep of 407 directions for a trial without a foul. With firstOnly the first one
  // found ends the sweep; otherwise each pass of 37 ends at its first and the last pass decides.
  // False when every trial fouled or the frame changed (the direction is then left as it was).
  bool SweepForLegalContact(float base, int32_t speed, bool firstOnly, uint32_t frame,
                            float& direction);
  // The end of a computer turn that strikes nothing.
  void EndComputerTurnWithoutShot();
  // The safety stage of snooker and pool: for each ball on, each speed s * 300000 / 8 from
  // s = firstStep to 6 and each contact offset, the foul-free trial that leaves the fewest
  // targets (the earlier of equals); one that leaves none ends the stage. BestTargets stays
  // 100 when every trial fouled. False when the frame changed.
  bool SearchSafeties(int32_t firstStep, const std::vector<float>& offsets, uint32_t frame,
                      int16_t& BestTargets, ComputerShot& kept);
  // The skill's error on a chosen shot: the direction moved by up to 0.005 radians (Easy) or
  // 0.0025 (Normal) either way, the speed by (r - 0.4) * easy / easyDivisor (Easy) or
  // (r - 0.2) * normal / normalDivisor (Normal); nothing at Hard.
  void ApplySkillError(ComputerShot& shot, double easy, double easyDivisor, double normal,
                       double normalDivisor);
  // Pool and nine-ball: the strike of the chosen shot, played and refereed.
  void StrikeAndPlayShot(const ComputerShot& shot);

  // ---- Computer-turn loops (rules/players.cpp) --------------------------------------------------
  // Set while a loop of computer turns runs. A frame seated inside one of its turns is then
  // played by that loop once the turn has returned, instead of by a loop nested inside it.
  bool ComputerTurnsRunning = false;
  bool SeatsRenewed = false;   // a frame was seated while the loop's turn ran
  // The computer's replies to a human shot at this computer: its turns while it is to shoot.
  void ComputerTurnsAfterHumanShot();

  // ---- Cue ball in hand (rules/position_white.cpp) ----------------------------------------------
  // Settles a cue ball in hand: placed by a human, by the computer, or by the peer.
  void PositionWhite();
  // PositionWhite, and the table and panel shown again once the ball is down.
  void PositionWhiteAndShow();
  // A message for the player at this computer that comes before anything else of the frame
  // about to start (the acceptance of their challenge): shown when its cue ball in hand waits
  // for them, or by whoever set it once the frame is set up.
  struct Notice {
    std::string Text, Title;
  };
  std::optional<Notice> FrameNotice;
  // Shows the frame's notice, if one is still to be shown, and forgets it.
  void ShowFrameNotice();
  // Nobody plays at this computer: the computer against itself.
  bool NobodyPlaysHere() const {
    return !NetworkGame && Players.size() > 2 && Players[1].IsComputer && Players[2].IsComputer;
  }
  // A box saying what happened; with nobody to close it, one that closes itself.
  void Tell(const std::string& text, std::string_view title, Box kind = Box::Ok);

  // ---- Designed tables (rules/designed_frame.cpp, rules/design_exchange.cpp,
  // ---- rules/table_commands.cpp) ------------------------------------------------------------
  // Racks the frame on the designed table in use: the pending design file read again, or the
  // design kept for the match (a received one, or in a network game the one sent, for the
  // further legs of a nine-ball match). True when it has reset the frame on the design, set
  // DesignedTableInUse and rebuilt the table view; false when the frame is to be racked on
  // the regular table.
  bool SetUpDesignedFrame(bool keepScores);
  // A "TABLEDESIGN" is expected from the peer (the game code "DESIGN" was taken).
  bool AwaitingTableDesign = false;
  // The design of the match, as this computer read it last or received it: later legs of a
  // nine-ball match in a network game are racked from it, never from a file changed since.
  std::optional<TableDesign> MatchDesign;
  bool MatchDesignReceived = false;   // it came from the peer

  // Reads a design file and makes it the table in play on a new frame. An unusable file
  // changes nothing: the player is told why, and false is returned.
  bool LoadTableDesign(std::string_view DesignFile);
  // Makes a checked design the table in play: a frame reset, then its balls, cushions,
  // pockets, size, game and D. The players' names and seat are kept when keepSeats is set.
  void MakeDesignTheTable(const TableDesign& design, bool keepSeats);
  // Whether a chosen design file name may be used: every name may.
  static bool TableFileOk(std::string_view DesignFile);
  // Back to the standard table without starting a frame.
  void UseRegularTable();
  // "&Load Table": the file dialog (or the simple input box of names in dataFolder), then
  // the design on a new frame, or off to the peer in a network game.
  void LoadTableCommand(std::string_view dataFolder);
  // "&Regular Table": the standard table and a new game on it.
  void RegularTableCommand();
  // Tells the player why a design cannot be used.
  void TellDesignUnusable(std::string_view why);

  // The design text of the table in play, or nothing when a field does not fit (Why says
  // what). The balls go by their spots: the text describes the table as racked.
  DesignText WriteTableDesign() const;
  // Makes a received design text the table in play, keeping each side's seat and name. An
  // unusable text changes nothing (the player is told why) and gives false.
  bool ReadTableDesign(std::string_view DesignText);
  // The "TABLEDESIGN" payload for the peer, or nothing (the player told that this design
  // cannot be played over the network) when the design does not fit the text.
  std::optional<std::string> DesignTextForPeer();
  // The text when it was written; otherwise nothing, the player told why.
  std::optional<std::string> TextForPeerOrTell(DesignText text);
  // A received "TABLEDESIGN" payload: ignored (false) unless one is awaited; otherwise the
  // design made the table, the ball sprites and view rebuilt and the players seated. False
  // when the text was unusable: the two computers then have no common table.
  bool ApplyReceivedDesign(std::string_view text);

  // ==== What the network game tells the engine ==================================================
  // The link's events, each the one change of the fields it names. (rules/players.cpp unless
  // said otherwise.)
  // A connection to a peer begins: no local name has gone to it yet.
  void PeerConnectionStarted();
  // The connection's exchanges are forgotten (a new connection, or none): no design awaited,
  // no offer of a new game waiting, no answer to a foul question held.
  void PeerConnectionReset();
  // NetworkGame on; off again, with the local name on the wire forgotten.
  void StartNetworkGame();
  void EndNetworkGame();
  // The local name as the challenge carried it to the peer.
  void NameSentToPeer(std::string local);
  // Both names as they crossed in the challenge and its acceptance, fixed for the connection.
  void NamesOnWire(std::string local, std::string opponent);
  // The seats of the challenge: the challenger in seat 1; the one who accepted in seat 2,
  // with both seats played by people.
  void SeatChallenger();
  void SeatAcceptor();
  // A notice for the frame about to start (see FrameNotice), and its withdrawal.
  void HoldFrameNotice(Notice notice);
  void DropFrameNotice();
  // The challenge's game accepted on a regular table: a new match on it, the table hidden
  // until the players are seated (rules/frame.cpp).
  void StartChallengeMatch();
  // The game code "DESIGN" taken: the designed table in use, its design awaited from the peer
  // (rules/design_exchange.cpp).
  void AwaitDesignFromPeer();
  // The peer declined our offer of a new game: the offer dropped, the design file and the
  // family of the frame in play kept (rules/new_game.cpp).
  void PeerDeclinedNewGame();
  // The peer's answer to our foul question, for the wait in AskPeerAboutFoul
  // (rules/foul_followup.cpp).
  void PeerAnsweredFoulQuestion(bool yes);
  // The peer claimed a pushout for its next shot (rules/referee_nine_ball.cpp).
  void PeerClaimedPushout();
  // The player deciding after a pushout hands the shot back: the one who pushed out shoots
  // and may not hand it back in turn; the panel shows the turn (rules/referee_nine_ball.cpp).
  void ShotHandedBackAfterPushout();

  // ==== The shot loop and the table's step as the game hears it ================================

  // Records the cue ball's first contact with ball j and judges it by the game's rules.
  int32_t JudgeFirstContact(int16_t j);

  // Plays out a struck shot, one paced step at a time, until the balls rest.
  void RunShotAnimation();

  // A contact or pocket sound; trial shots are silent.
  void PlayShotSound(std::string_view name) {
    if (!DontDraw) Sound.PlayWave(name);
  }

  // ==== Pot rules and the nine-ball rail rule ================================================
  // Takes the ball off into the pocket, records it and applies the game's pot rules.
  int32_t PotBall(int16_t ball, int16_t pocket);
  // The current player has a target group and none of it is left on the table.
  bool TargetGroupCleared() const;
  // Balls on the table in the given seat's target group, or in the given group.
  int16_t CountGroupOnTable(int16_t seat) const;
  int16_t CountOnTable(int32_t group) const;
  // Sets Foul when a nine-ball shot that potted nothing failed the rail rule.
  void CheckNineBallRailRule();
  bool FailsNineBallRailRule() const;

 private:
  // The table's step as the game hears it: the first contact judged by the rules, the pots
  // refereed, the balls drawn and the sounds played unless the shot is a trial, the foul
  // sign shown, and a trial cut short at its first foul.
  class TableEvents final : public StepListener {
   public:
    explicit TableEvents(Game& g) : G(g) {}
    int16_t FirstHit() const override;
    int32_t FirstContact(int16_t j) override;
    bool EndStepHere() override;
    void BallPotted(int16_t i, int16_t pocket) override;
    void BallErased(int16_t i) override;
    void BallDrawn(int16_t i) override;
    void StepEnded() override;
    void ContactSound(std::string_view name) override;
    void Trace(std::string_view line) override;
    bool TraceShown() const override;
    bool MarkingsRoll() const override;

   private:
    Game& G;
  };
  TableEvents Events{*this};

  // The foul questions, asked at this computer (words follow the offender's name) or of the peer.
  bool AskHereAboutFoul(std::string_view words);
  bool AskPeerAboutFoul(bool retakenShot);
  // The referee of each game family, after the balls rest.
  void RefereeSnookerShot(bool shooterIsLocal);
  // The scoring part of the snooker ruling, with the ball on taken from `balls`, and its
  // showing: the shot record's foul, break, scores, spoken numbers, turn and ball on.
  void RuleSnookerScore(const std::vector<Ball>& balls, SnookerRuling& r) const;
  void ShowSnookerScore(const SnookerRuling& r);
  void RefereePoolShot();
  void RefereeNineBallShot();
  // The foul sign in the middle of the table for a second; no events run meanwhile.
  void ShowFoulSign();
  // Shows the ruling, places a cue ball in hand and shows it placed, clears the spin and
  // waits for the spoken calls.
  void RedrawAfterShot();
  // The table (without a foul sign, and without a cue ball in hand) and the panel as the
  // referee has ruled, shown before anyone is asked or waited for.
  void ShowRuling();
  // Lets events run until the peer has acknowledged the last shot; false when the wait ended
  // otherwise: the connection gone, the game halted or the window closing.
  bool WaitForPeerAck();
  // The Yes/No box of the player who decides after a pushout.
  bool AskSameShooterAfterPushout();
  bool AskClaimPushout();

  // The computer-turn loops: from the start of a frame, or after a human shot.
  void RunComputerTurns(bool afterHumanShot);
  void PlayFrameStartTurns();
  void PlayRepliesToHumanShot();

  int NineBallSlot(int ball);
  void PutBallOn(int16_t ball, int32_t x, int32_t y);
  bool SpotUsable(int16_t spotBall) const;
  // The ball's place in `balls` on the first usable clear spot of `spots`, else as close
  // to its own spot as possible; the ball is put there in `balls`.
  Respot PlanRespot(std::vector<Ball>& balls, int16_t ball, const std::vector<int16_t>& spots) const;
  Point AsCloseAsPossibleAmong(const std::vector<Ball>& balls, int16_t ball) const;
};
