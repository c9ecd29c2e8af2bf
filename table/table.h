// The table: its size, cloth, balls, pockets and cushions, and the physics that moves the
// balls. It knows nothing of rules, drawing or the network: what a step meets beyond the
// table goes to its listener.
#pragma once

#include <cstdint>
#include <vector>

#include "table/broad_phase.h"
#include "table/records.h"
#include "table/step_listener.h"

struct Table {
  // ---- The table's size and markings ----------------------------------------------------
  int32_t TableLength = 0;
  int32_t TableWidth = 0;
  int32_t BorderWidth = 0;      // rail margin; 2500 on every table
  int32_t BaulkX = 0;
  int32_t DRadius = 0;
  Point DCentre;
  int32_t CushionDepth = 0;
  std::vector<Point> ClothOutline = std::vector<Point>(1);

  // ---- Balls, pockets and cushions --------------------------------------------------------
  std::vector<Ball> Balls = std::vector<Ball>(1);
  // Ball i drawn where it stands: the one record the view writes, so that erasing the ball
  // later clears the square it was drawn in.
  void SetDrawnPlace(int i) { Balls[i].DrawnX = Balls[i].X; Balls[i].DrawnY = Balls[i].Y; }
  int16_t BallCount = 0;
  std::vector<Pocket> Pockets = std::vector<Pocket>(1);
  int16_t PocketCount = 0;
  std::vector<Cushion> Cushions = std::vector<Cushion>(1);
  // The cushions' boxes for the step's broad phase, renewed whenever the cushions change. A
  // list of another length than Cushions (an empty one) has every cushion tested exactly.
  std::vector<CushionBox> CushionBoxes;
  OpenArea CushionArea;   // clear of every box: no cushion to test for a ball wholly inside
  void RenewCushionBoxes() {
    CushionBoxes = CushionBoxesOf(Cushions);
    CushionArea = CushionAreaOf(CushionBoxes);
  }
  // The area clear of every pocket's reach, taken for the pockets and the table's size it was
  // made from (checked at each step, as they are changed in many places) and in use only
  // inside StepBalls, when PocketBroadPhase is on.
  OpenArea PocketArea;
  std::vector<Pocket> PocketAreaPockets;
  int32_t PocketAreaLength = 0, PocketAreaWidth = 0;
  bool PocketAreaKept = false;
  bool PocketBroadPhase = true;
  void KeepPocketArea();
  // The balls' places for the pair test of the step, gathered during it and renewed for each
  // ball it moves; in use only while PairPlacesKept (inside StepBalls, when PairBroadPhase is
  // on: off, every pair gets the exact test).
  BallPlaces PairPlaces;
  bool PairPlacesKept = false;
  bool PairBroadPhase = true;
  int16_t MovedInLastStep = 0;   // balls the last step moved: when to gather the places
  // Which of two segments a ball touches at exactly the same distance takes the contact:
  // alternates from one such tie to the next.
  bool CushionTieToggle = false;

  // The standard table's dimensions.
  void SetStandardTableFields();

  // ---- The step count and its friction ----------------------------------------------------
  // Steps per velocity unit and the per-step friction they imply; set together, only by
  // SetSimulationSteps (200 for shown shots, 100 for the computer player's trial shots).
  int32_t SimulationSteps = 200;
  double SpeedFactor = SpeedFactorFor(200);      // 0.995 ^ (100 / n)
  int32_t Deceleration = DecelerationFor(200);   // (100 / n) * 140, rounded
  static double SpeedFactorFor(int32_t n);
  static int32_t DecelerationFor(int32_t n);
  // Sets the step count n with its friction factors.
  void SetSimulationSteps(int16_t n);

  // ---- The step ---------------------------------------------------------------------------
  // Hears what the step meets; a quiet one unless the table's owner gives its own.
  StepListener* Listener = QuietListener();
  static StepListener* QuietListener();

  // One step of every moving ball, with the three step counters the caller owns.
  int32_t StepBalls(int16_t& CueCushionCount, int16_t& ObjectCushionCount, int16_t& ContactCount);
  // No ball on the table is moving.
  bool AllBallsStopped() const;

  // ---- Motion and contacts ----------------------------------------------------------------
  // One step of ball i's velocity, rolling the marking of an object ball where markings roll.
  void MoveBall(int16_t i);
  // One step of friction; stops the ball when slow enough.
  void ApplyFriction(int16_t i);
  // Heading and speed of ball i from its velocity.
  void CalcHeading(int16_t i);
  // The earliest contact of ball i in this step, backed up to and answered. Returns
  // ResultWrongFirstContact when the listener found the cue ball's first contact not legal,
  // else 0.
  int32_t ResolveCollisions(int16_t i, int16_t& ContactCount, int16_t& CueCushionCount,
                            int16_t& ObjectCushionCount);
  // Whether moving ball i touches ball j in this step; t is the contact time.
  bool BallsColliding(int16_t i, int16_t j, double& t) const;
  // Whether ball i touches cushion c in this step, through which segment, and when.
  bool CushionContact(int16_t i, int16_t c, int16_t& segment, double& t);
  // Ball i, backed up to its contact with segment `segment` of cushion c, rebounds.
  void CushionResponse(int16_t i, int16_t c, int16_t segment, int16_t& CueCushionCount,
                       int16_t& ObjectCushionCount);
  // Ball i, backed up to its contact with ball j, passes on its share of velocity.
  void BallResponse(int16_t i, int16_t j, int16_t& ContactCount);
  // Whether ball i moved to (x, y) would come nearer to a ball it then overlaps, j aside.
  bool MovesIntoAnotherBall(int16_t i, int16_t j, int32_t x, int32_t y) const;

  // ---- Pockets ----------------------------------------------------------------------------
  // The pocket test of ball i after its move and contacts: a ball that drops is taken off
  // the table into the pocket's centre and reported.
  void CheckPocketed(int16_t i);
  // Ball i off the table, at the centre of the pocket (when there is one of that index).
  void DropIntoPocket(int16_t i, int16_t pocket);
  // Whether a ball whose centre is at (x, y) drops into the pocket: the centre within its
  // capture radius.
  static bool CentreInPocket(const Pocket& p, int32_t x, int32_t y);
  // The pocket whose centre is nearest; ties go to the later pocket; 0 without pockets.
  int16_t NearestPocket(int32_t x, int32_t y) const;
};
