// The thinking meter: while the computer searches, each trial shot adds a chord to a star
// inscribed in an ellipse, in a colour that wanders; the figure is cleared every 61 ticks.
#include <algorithm>
#include <cmath>

#include "graphics/thinking_meter.h"
#include "table/numeric.h"

using numeric::RGB;

void ThinkingMeter::InitThinkingMeter(int16_t N) {
  MeterPointCount = std::max<int16_t>(N, 1);
  MeterPoints.assign(size_t(MeterPointCount) + 1, {0.0f, 0.0f});
  MeterIndex = 1;
  MeterPhase = 0;
  MeterRed = MeterGreen = MeterBlue = 128;
  MeterScaleX = MeterScaleY = 1.0f;
  MeterStep = 1.0f;
}

void ThinkingMeter::Tick(platform::PictureBox& pane) {
  if (MeterPointCount < 1 || MeterPoints.size() <= size_t(MeterPointCount)) InitThinkingMeter(25);
  const float W = static_cast<float>(pane.ScaleWidth());
  const float H = static_cast<float>(pane.ScaleHeight());
  const float RX = 0.4f * W * MeterScaleX, RY = 0.3f * H * MeterScaleY;
  pane.DrawWidth = 4;

  const float x = static_cast<float>(W / 2 + RX * std::sin(double(MeterPhase)));
  const float y = static_cast<float>(0.6 * H + RY * std::cos(double(MeterPhase)));
  MeterPoints[MeterIndex] = {x, y};
  const int16_t previous = MeterIndex - 1 == 0 ? MeterPointCount : int16_t(MeterIndex - 1);
  if (MeterFrames > 1) {
    auto channel = [](int16_t c) { return std::clamp<int>(c, 0, 255); };
    pane.Line(x, y, MeterPoints[previous].first, MeterPoints[previous].second,
                   RGB(channel(MeterRed), channel(MeterGreen), channel(MeterBlue)));
  }
  MeterIndex = MeterIndex >= MeterPointCount ? int16_t(1) : int16_t(MeterIndex + 1);
  MeterPhase += MeterStep;

  if (MeterFrames > 60) {
    pane.Cls();
    MeterRedDrift = MeterRng.Next() * 10 - 5;
    MeterGreenDrift = MeterRng.Next() * 10 - 5;
    MeterBlueDrift = MeterRng.Next() * 10 - 5;
    MeterPhase = 0;
    if (MeterRng.Next() > 0.5f) MeterStep = MeterRng.Next() * 3 + 1;
    else MeterStep = -MeterRng.Next() * 3 - 1;
    MeterFrames = 0;
  }
  MeterFrames += 1;

  // Each component moves by its drift and turns back once it leaves 64..255.
  auto drift = [](int16_t& c, float& d) {
    c = numeric::RoundI16(c + d);
    if (c < 64 || c > 255) d = -d;
  };
  drift(MeterRed, MeterRedDrift);
  drift(MeterGreen, MeterGreenDrift);
  drift(MeterBlue, MeterBlueDrift);
}
