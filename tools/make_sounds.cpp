// Synthesises the game's effect sounds as 16-bit mono wave files at 22050 Hz:
//   make_sounds OUTDIR     writes strike.wav, pot.wav, click.wav and bounce.wav into OUTDIR
// Each sound is a few struck resonances (what a hard ball or a cushion rings at) over a short
// burst of filtered noise (the contact itself). Noise comes from a fixed seed, so every run
// writes the same files.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace {

constexpr int kRate = 22050;
constexpr double kPi = 3.14159265358979323846;

using Samples = std::vector<double>;

// Repeatable white noise in [-1, 1].
struct Noise {
  uint32_t state;
  double Next() {
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    return state / 2147483647.5 - 1.0;
  }
};

// One second-order section (band-pass or low-pass), transposed direct form II.
struct Biquad {
  double b0, b1, b2, a1, a2, z1 = 0, z2 = 0;
  static Biquad BandPass(double freq, double q) {
    const double w = 2 * kPi * freq / kRate, alpha = std::sin(w) / (2 * q), a0 = 1 + alpha;
    return {alpha / a0, 0, -alpha / a0, -2 * std::cos(w) / a0, (1 - alpha) / a0};
  }
  static Biquad LowPass(double freq, double q) {
    const double w = 2 * kPi * freq / kRate, alpha = std::sin(w) / (2 * q), a0 = 1 + alpha;
    const double c = std::cos(w);
    return {(1 - c) / 2 / a0, (1 - c) / a0, (1 - c) / 2 / a0, -2 * c / a0, (1 - alpha) / a0};
  }
  double Run(double x) {
    const double y = b0 * x + z1;
    z1 = b1 * x - a1 * y + z2;
    z2 = b2 * x - a2 * y;
    return y;
  }
};

Samples Silence(double seconds) { return Samples(static_cast<size_t>(seconds * kRate), 0.0); }

// A struck resonance: a sine that starts at full amplitude and dies away exponentially.
void AddMode(Samples& s, double at, double freq, double amp, double decay, double phase = 0) {
  const size_t start = static_cast<size_t>(at * kRate);
  for (size_t i = start; i < s.size(); ++i) {
    const double t = (i - start) / static_cast<double>(kRate);
    const double env = std::exp(-t / decay);
    if (env < 1e-4) break;
    // A very short rise keeps the onset from clicking digitally.
    const double rise = std::min(1.0, t / 0.0004);
    s[i] += amp * env * rise * std::sin(2 * kPi * freq * t + phase);
  }
}

// A burst of noise through a filter, with a fast attack and an exponential tail.
void AddBurst(Samples& s, double at, Biquad filter, double amp, double decay, Noise& noise) {
  const size_t start = static_cast<size_t>(at * kRate);
  for (size_t i = start; i < s.size(); ++i) {
    const double t = (i - start) / static_cast<double>(kRate);
    const double env = std::exp(-t / decay) * std::min(1.0, t / 0.0006);
    if (t > 0.002 && env < 1e-4) break;
    s[i] += amp * env * filter.Run(noise.Next());
  }
}

// The click of two hard resin balls: bright, very short.
void AddBallClick(Samples& s, double at, double amp, Noise& noise, double pitch = 1.0) {
  AddMode(s, at, 2870 * pitch, 0.55 * amp, 0.012);
  AddMode(s, at, 4130 * pitch, 0.40 * amp, 0.008, 0.7);
  AddMode(s, at, 5650 * pitch, 0.28 * amp, 0.006, 1.9);
  AddMode(s, at, 7400 * pitch, 0.16 * amp, 0.004, 0.3);
  AddMode(s, at, 1510 * pitch, 0.18 * amp, 0.009, 2.4);
  AddBurst(s, at, Biquad::BandPass(6000, 0.9), 0.9 * amp, 0.0015, noise);
}

Samples Click(Noise& noise) {
  Samples s = Silence(0.07);
  AddBallClick(s, 0.0, 1.0, noise);
  return s;
}

// A ball into a cushion: the rubber swallows the ring, leaving a dull, low knock.
Samples Bounce(Noise& noise) {
  Samples s = Silence(0.16);
  AddMode(s, 0.0, 165, 0.80, 0.026);
  AddMode(s, 0.0, 310, 0.45, 0.018, 0.9);
  AddMode(s, 0.0, 620, 0.20, 0.010, 1.7);
  AddBurst(s, 0.0, Biquad::LowPass(900, 0.8), 1.6, 0.008, noise);
  AddBallClick(s, 0.0, 0.12, noise, 0.9);  // the ball's own ring, faint
  return s;
}

// The cue's leather tip on the cue ball: a short "tock" with the wood of the cue behind it.
Samples Strike(Noise& noise) {
  Samples s = Silence(0.12);
  AddBurst(s, 0.0, Biquad::BandPass(1800, 1.2), 1.4, 0.004, noise);
  AddMode(s, 0.0, 1180, 0.50, 0.014);
  AddMode(s, 0.0, 2460, 0.32, 0.010, 1.1);
  AddMode(s, 0.0, 3720, 0.16, 0.006, 0.4);
  AddMode(s, 0.0, 290, 0.35, 0.030, 2.0);  // the cue shaft
  AddBallClick(s, 0.001, 0.10, noise);
  return s;
}

// A pot: the ball hits the back of the pocket with a soft thud, drops, and knocks against the
// balls already in the pocket before it settles.
Samples Pot(Noise& noise) {
  Samples s = Silence(0.42);
  AddMode(s, 0.0, 118, 0.85, 0.045);
  AddMode(s, 0.0, 236, 0.35, 0.025, 1.3);
  AddBurst(s, 0.0, Biquad::LowPass(700, 0.7), 1.3, 0.015, noise);
  AddBallClick(s, 0.004, 0.10, noise, 0.85);  // the jaw's edge
  // The drop: a second, softer thud on the pocket's bottom, then small knocks.
  AddMode(s, 0.115, 95, 0.55, 0.040, 0.5);
  AddBurst(s, 0.115, Biquad::LowPass(500, 0.7), 0.8, 0.012, noise);
  AddBallClick(s, 0.125, 0.55, noise, 0.97);
  AddBallClick(s, 0.215, 0.30, noise, 1.02);
  AddBallClick(s, 0.268, 0.16, noise, 0.99);
  AddBallClick(s, 0.300, 0.07, noise, 1.01);
  return s;
}

// Peak-normalises to `peak` (a fraction of full scale) and fades the last few milliseconds.
void Finish(Samples& s, double peak) {
  double m = 0;
  for (double v : s) m = std::max(m, std::abs(v));
  if (m > 0)
    for (double& v : s) v *= peak / m;
  const size_t fade = std::min<size_t>(s.size(), kRate / 200);
  for (size_t i = 0; i < fade; ++i) s[s.size() - 1 - i] *= static_cast<double>(i) / fade;
}

void Put16(std::FILE* f, uint16_t v) {
  const unsigned char b[2] = {static_cast<unsigned char>(v & 0xff), static_cast<unsigned char>(v >> 8)};
  std::fwrite(b, 1, 2, f);
}
void Put32(std::FILE* f, uint32_t v) {
  Put16(f, static_cast<uint16_t>(v & 0xffff));
  Put16(f, static_cast<uint16_t>(v >> 16));
}

bool WriteWav(const std::string& path, const Samples& s) {
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return false;
  const uint32_t bytes = static_cast<uint32_t>(s.size() * 2);
  std::fwrite("RIFF", 1, 4, f);
  Put32(f, 36 + bytes);
  std::fwrite("WAVEfmt ", 1, 8, f);
  Put32(f, 16);
  Put16(f, 1);  // PCM
  Put16(f, 1);  // mono
  Put32(f, kRate);
  Put32(f, kRate * 2);
  Put16(f, 2);
  Put16(f, 16);
  std::fwrite("data", 1, 4, f);
  Put32(f, bytes);
  for (double v : s) {
    const long q = std::lround(std::clamp(v, -1.0, 1.0) * 32767.0);
    Put16(f, static_cast<uint16_t>(static_cast<int16_t>(q)));
  }
  const bool ok = std::fclose(f) == 0;
  if (ok) std::printf("%-12s %5.0f ms\n", path.substr(path.find_last_of('/') + 1).c_str(), s.size() * 1000.0 / kRate);
  return ok;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: make_sounds OUTDIR\n");
    return 2;
  }
  const std::string dir = std::string(argv[1]) + "/";
  Noise noise{0x2545F491u};
  struct Item {
    const char* name;
    Samples samples;
    double peak;
  };
  Item items[] = {
      {"strike.wav", Strike(noise), 0.80},
      {"pot.wav", Pot(noise), 0.85},
      {"click.wav", Click(noise), 0.70},
      {"bounce.wav", Bounce(noise), 0.75},
  };
  bool ok = true;
  for (Item& it : items) {
    Finish(it.samples, it.peak);
    if (!WriteWav(dir + it.name, it.samples)) {
      std::fprintf(stderr, "cannot write %s%s\n", dir.c_str(), it.name);
      ok = false;
    }
  }
  return ok ? 0 : 1;
}
