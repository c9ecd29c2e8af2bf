// The thinking meter: while the computer searches, each trial shot adds a chord to a star
// inscribed in an ellipse, in a colour that wanders.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "platform/picture_box.h"
#include "table/random.h"

class ThinkingMeter {
 public:
  // A star of chords of an ellipse whose colour wanders, one chord per trial shot. Its random
  // numbers come from its own generator: showing the meter never changes the computer's play.
  int16_t MeterPointCount = 0;
  int16_t MeterIndex = 1;
  float MeterPhase = 0;
  int16_t MeterRed = 128, MeterGreen = 128, MeterBlue = 128;
  float MeterScaleX = 1, MeterScaleY = 1;
  std::vector<std::pair<float, float>> MeterPoints;   // slots 1..MeterPointCount
  float MeterStep = 1;
  float MeterRedDrift = 0, MeterGreenDrift = 0, MeterBlueDrift = 0;
  float MeterFrames = 0;
  Random MeterRng;
  void InitThinkingMeter(int16_t N);
  // One chord more on the pane; the figure is cleared every 61 ticks.
  void Tick(platform::PictureBox& pane);
};
