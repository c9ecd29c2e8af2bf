// The game: all state of the table model and the rules, with the procedures that act on
// it. The main window derives from it and supplies the outward operations.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "table/outward.h"
#include "table/random.h"
#include "table/records.h"

class Game {
 public:
  explicit Game(const Outward& outward);
  virtual ~Game() = default;
  Game(const Game&) = delete;
  Game& operator=(const Game&) = delete;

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

  // ---- The table ------------------------------------------------------------------------
  int32_t TableLength = 0;
  int32_t TableWidth = 0;
  int32_t BorderWidth = 0;      // rail margin; 2500 on every table
  int32_t BaulkX = 0;
  int32_t DRadius = 0;
  Point DCentre;
  int32_t CushionDepth = 0;
  std::vector<Point> ClothOutline = std::vector<Point>(1);
  std::vector<Ball> Balls = std::vector<Ball>(1);
  int16_t BallCount = 0;
  std::vector<Pocket> Pockets = std::vector<Pocket>(1);
  int16_t PocketCount = 0;
  std::vector<Cushion> Cushions = std::vector<Cushion>(1);
  int32_t GameFamily = FamilySnooker;
  int16_t RedCount = 15;
  int16_t AnyRed = 32;
  int16_t AnyColour = 33;
  int16_t YellowBall = 0, GreenBall = 0, BrownBall = 0, BlueBall = 0, PinkBall = 0, BlackBall = 0;

  // The standard table's dimensions, without composing the table picture.
  void SetStandardTableFields();
  // The standard table's dimensions, then the table picture composed again.
  void SetTableSize();

  // Ball sets and racks.
  void SetupBalls();
  void SetupPoolBalls();
  void SetupNineBallBalls();
  void SetDesignBallGroups();

  // Pockets, cloth outline and cushions of the standard tables.
  void SetupPockets();
  void SetupCushions();

  // ---- Coordinating flags ---------------------------------------------------------------
  bool GameHalted = false;
  bool Closing = false;
  bool DontDraw = false;
  bool AwaitingPeerAck = false;
  bool PositioningWhite = false;
  bool BreakOffPending = false;

  // ---- Nine-ball pushout -----------------------------------------------------------------
  bool PushoutAllowed = false;
  bool PushoutClaimed = false;
  bool AfterPushout = false;

  // ---- The shot record: what happened while the balls moved -------------------------------
  bool Foul = false;
  int16_t FirstHit = 0;             // first ball the cue ball touched; 0 none
  int16_t FoulValue = 0;            // snooker penalty, at least 4 once a foul is recorded
  int32_t ShotScore = 0;
  bool RedPotted = false;
  std::vector<int16_t> Potted = std::vector<int16_t>(1);  // entries 1..PottedCount
  int16_t PottedCount = 0;
  bool CushionTieToggle = false;
  std::vector<int16_t> BallOn = std::vector<int16_t>(3);  // per seat: ball index, AnyRed, AnyColour, 0

  // Whether a ball is a legal first target for the player to shoot.
  bool IsBallOn(int16_t ball) const;

  // ---- Players and the match -------------------------------------------------------------
  std::vector<Player> Players = std::vector<Player>(3);  // slot 0 spare; always two players
  int16_t PlayerCount = 2;
  int16_t CurrentPlayer = 1;
  int16_t BestOf = 5;               // legs of a nine-ball match, odd
  bool NetworkGame = false;
  int16_t LocalPlayer = 0;
  int16_t CurrentBreak = 0;
  std::string Iam;                  // the local player's name
  std::string OpponentName;         // the network peer's name
  bool IsChallenger = false;
  std::string LoadedDesignFile;
  bool DesignedTableInUse = false;

 private:
  int NineBallSlot(int ball);
};
