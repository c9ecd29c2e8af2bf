// What the physics step meets beyond the table, told at the moment it happens: the cue
// ball's first contact, a pot, a ball's erasing and drawing, the step's end, a contact's
// sound and a trace line. The answers steer the step.
#pragma once

#include <cstdint>
#include <string_view>

class StepListener {
 public:
  virtual ~StepListener() = default;

  // The ball the cue ball first struck in this shot; 0 while it has struck none.
  virtual int16_t FirstHit() const = 0;
  // The cue ball has struck ball j, the shot's first contact. ResultWrongFirstContact ends
  // the step at once; anything else lets it go on.
  virtual int32_t FirstContact(int16_t j) = 0;
  // Ball i has moved, met what it met and slowed, and has been erased: whether the step
  // ends here, before its pocket test.
  virtual bool EndStepHere() = 0;
  // Ball i has dropped into the pocket (or gone off the table toward it).
  virtual void BallPotted(int16_t i, int16_t pocket) = 0;
  // Ball i, about to move on from where it was drawn; and ball i on the table where it now is.
  virtual void BallErased(int16_t i) = 0;
  virtual void BallDrawn(int16_t i) = 0;
  // Every moving ball has taken its step (or the step ended early).
  virtual void StepEnded() = 0;
  // A ball struck another ("click.wav") or a cushion ("bounce.wav").
  virtual void ContactSound(std::string_view name) = 0;
  // A line about a contact, for whoever follows the physics; the lines are built only
  // while someone does.
  virtual void Trace(std::string_view line) = 0;
  virtual bool TraceShown() const = 0;
  // Whether the markings of the object balls roll as they move.
  virtual bool MarkingsRoll() const = 0;
};

// Hears nothing and steers nothing: the step of a table on its own.
class QuietStepListener final : public StepListener {
 public:
  int16_t FirstHit() const override { return 0; }
  int32_t FirstContact(int16_t) override { return 0; }
  bool EndStepHere() override { return false; }
  void BallPotted(int16_t, int16_t) override {}
  void BallErased(int16_t) override {}
  void BallDrawn(int16_t) override {}
  void StepEnded() override {}
  void ContactSound(std::string_view) override {}
  void Trace(std::string_view) override {}
  bool TraceShown() const override { return false; }
  bool MarkingsRoll() const override { return false; }
};
