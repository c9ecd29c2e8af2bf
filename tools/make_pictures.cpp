// Draws the game's pictures into a data folder: the three table pictures, the wood under a
// designed table, the score panel background, the two ball-marking sheets and the foul sign.
//   make_pictures OUTDIR              write every picture into OUTDIR
//   make_pictures OUTDIR --preview P  also write PNG previews into P (tables as the game
//                                     composes them, balls with their markings at several
//                                     places on their face) for looking at by eye
//   make_pictures --icon DIR NAME     write the program's icon as DIR/NAME.svg and .png
// Everything is procedural and seeded, so a run gives the same pictures every time.
#include <QBuffer>
#include <QColor>
#include <QDir>
#include <QFile>
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdint>
#include <vector>

namespace {

constexpr double kPi = 3.14159265358979323846;

// ---------------------------------------------------------------- small maths

double Clamp01(double v) { return std::clamp(v, 0.0, 1.0); }
double Mix(double a, double b, double t) { return a + (b - a) * t; }
double SmoothStep(double e0, double e1, double x) {
  const double t = Clamp01((x - e0) / (e1 - e0));
  return t * t * (3.0 - 2.0 * t);
}

struct Rgb {
  double r, g, b;
};
Rgb Mix(Rgb a, Rgb b, double t) { return {Mix(a.r, b.r, t), Mix(a.g, b.g, t), Mix(a.b, b.b, t)}; }
Rgb Scale(Rgb c, double k) { return {c.r * k, c.g * k, c.b * k}; }
QRgb ToQRgb(Rgb c) {
  auto ch = [](double v) { return static_cast<int>(std::lround(std::clamp(v, 0.0, 255.0))); };
  return qRgb(ch(c.r), ch(c.g), ch(c.b));
}

// Value noise on an integer lattice with a fixed hash: smooth, repeatable, no library.
double Hash(int x, int y, int seed) {
  uint32_t h = static_cast<uint32_t>(x) * 374761393u + static_cast<uint32_t>(y) * 668265263u +
               static_cast<uint32_t>(seed) * 2246822519u;
  h = (h ^ (h >> 13)) * 1274126177u;
  h ^= h >> 16;
  return (h & 0xffffff) / static_cast<double>(0xffffff);
}
double Noise(double x, double y, int seed) {
  const int xi = static_cast<int>(std::floor(x)), yi = static_cast<int>(std::floor(y));
  const double fx = x - xi, fy = y - yi;
  const double sx = fx * fx * (3 - 2 * fx), sy = fy * fy * (3 - 2 * fy);
  const double a = Hash(xi, yi, seed), b = Hash(xi + 1, yi, seed);
  const double c = Hash(xi, yi + 1, seed), d = Hash(xi + 1, yi + 1, seed);
  return Mix(Mix(a, b, sx), Mix(c, d, sx), sy);
}
double Fbm(double x, double y, int seed, int octaves = 4) {
  double sum = 0, amp = 0.5, norm = 0;
  for (int i = 0; i < octaves; ++i) {
    sum += amp * Noise(x, y, seed + 17 * i);
    norm += amp;
    x *= 2.03;
    y *= 2.03;
    amp *= 0.5;
  }
  return sum / norm;  // 0..1, centred near 0.5
}

// ---------------------------------------------------------------- wood

struct WoodStyle {
  Rgb light, dark;
  double ringPitch;  // pixels between growth rings, across the grain
  int seed;
};

// Colour of a board whose grain runs along u; v runs across the grain (both in pixels).
Rgb Wood(const WoodStyle& w, double u, double v) {
  const double warp = (Fbm(u * 0.005, v * 0.02, w.seed) - 0.5) * 3.0 * w.ringPitch;
  const double rings = (v + warp) / w.ringPitch + 0.8 * Fbm(u * 0.002, v * 0.01, w.seed + 5);
  const double ring = std::floor(rings), t = rings - ring;
  // Late wood: a narrow darker band in every ring, stronger in some rings than in others and
  // fading in and out along the board.
  const double strength = 0.35 + 0.65 * Noise(ring * 0.7, u * 0.004, w.seed + 13);
  const double late = SmoothStep(0.55, 0.78, t) * (1.0 - SmoothStep(0.84, 1.0, t)) * strength;
  const double fibres = Fbm(u * 0.06, v * 1.1, w.seed + 9, 2) - 0.5;
  const double figure = Fbm(u * 0.008, v * 0.03, w.seed + 3, 3) - 0.5;
  const double k = 0.22 + 0.50 * late + 0.45 * figure + 0.28 * fibres;
  return Mix(w.light, w.dark, Clamp01(k));
}

// A lacquered rail seen from above: darker at the outer edge, a broad sheen on its rounded
// top, a crisp shadow line where it meets the cushion. p runs 0 (outer edge) to 1 (inner edge).
double RailProfile(double p) {
  const double top = std::sin(kPi * Clamp01(p * 0.95 + 0.03));
  double k = 0.62 + 0.46 * std::pow(top, 0.7);
  k += 0.12 * std::exp(-std::pow((p - 0.38) / 0.10, 2));  // sheen of the lamp
  if (p < 0.05) k *= 0.70 + 6.0 * p;
  if (p > 0.93) k *= 0.75;
  return k;
}

// ---------------------------------------------------------------- standard tables

struct Pt {
  double x, y;
};

struct TableStyle {
  const char* file;
  int family;  // 1 pool, 2 snooker, 3 nine-ball
  Rgb cloth;
  WoodStyle wood;
  Rgb plate, plateRim;  // pocket leather/rubber and its metal edge
  bool sights;          // diamonds on the rails (pool tables have them, snooker tables not)
  std::vector<Pt> spots;
};

// Table geometry in table units, as the game builds it for the standard table.
struct Geometry {
  double L = 100000, W = 50000, B = 2500, b = 2000;
  std::vector<Pt> pockets;
  double pocketR = 0;
  std::vector<std::vector<Pt>> cushions;
  double depth = 0;
};

Geometry StandardGeometry(int family) {
  Geometry g;
  const double r = family == 2 ? 1200 : 1300;
  double d = std::nearbyint(0.2 * r + g.B), f = 1.0;
  if (family == 1) {
    g.pocketR = std::nearbyint(1.8 * r);
    f = 1.5;
  } else if (family == 3) {
    g.pocketR = std::nearbyint(1.5 * r);
    f = 1.1;
    d = std::nearbyint(0.5 * r + g.B);
  } else {
    g.pocketR = std::nearbyint(1.55 * r);
  }
  const double L = g.L, W = g.W, df = d * f;
  g.pockets = {{df, df}, {L / 2, d}, {L - df, df}, {L - df, W - df}, {L / 2, W - d}, {df, W - df}};

  double Dc, C1, C2, M, J;
  if (family == 1) {
    Dc = 2 * r; C1 = 2.3 * r; C2 = 2.5 * r; M = 1.5 * r; J = 1.5 * r;
  } else if (family == 3) {
    Dc = 1.7 * r; C1 = 2 * r; C2 = 1.9 * r; M = 1.2 * r; J = 1.5 * r;
  } else {
    Dc = 1.6 * r; C1 = 2 * r; C2 = 1.9 * r; M = 1.5 * r; J = 1.5 * r;
  }
  g.depth = Dc;
  const double h = L / 2, b = g.b;
  g.cushions = {
      {{h - M, b}, {h - M - J, b + Dc}, {b + C1 + C2, b + Dc}, {b + C1, b}},
      {{h + M, b}, {h + M + J, b + Dc}, {L - C1 - C2 - b, b + Dc}, {L - C1 - b, b}},
      {{b, b + C1}, {b + Dc, b + C1 + C2}, {b + Dc, W - (b + C1 + C2)}, {b, W - (b + C1)}},
      {{h + M, W - b}, {h + M + J, W - Dc - b}, {L - C1 - C2 - b, W - Dc - b}, {L - C1 - b, W - b}},
      {{h - M, W - b}, {h - M - J, W - Dc - b}, {b + C1 + C2, W - Dc - b}, {b + C1, W - b}},
      {{L - b, b + C1}, {L - Dc - b, b + C1 + C2}, {L - Dc - b, W - (b + C1 + C2)}, {L - b, W - (b + C1)}},
  };
  return g;
}

bool InsidePolygon(const std::vector<Pt>& poly, double x, double y) {
  bool in = false;
  for (size_t i = 0, j = poly.size() - 1; i < poly.size(); j = i++) {
    const Pt& a = poly[i];
    const Pt& c = poly[j];
    if ((a.y > y) != (c.y > y) && x < (c.x - a.x) * (y - a.y) / (c.y - a.y) + a.x) in = !in;
  }
  return in;
}

// Distance from (x, y) to the segment a-c.
double SegmentDistance(Pt a, Pt c, double x, double y) {
  const double vx = c.x - a.x, vy = c.y - a.y;
  const double t = Clamp01(((x - a.x) * vx + (y - a.y) * vy) / (vx * vx + vy * vy));
  return std::hypot(x - (a.x + t * vx), y - (a.y + t * vy));
}

// Colour of one sample of a standard table at table position (x, y); px is pixels per unit.
Rgb TableSample(const TableStyle& s, const Geometry& g, double x, double y, double px) {
  const double b = g.b;
  const bool onWood = x < b || y < b || x > g.L - b || y > g.W - b;

  // Nearest pocket: its leather sits on the rail, its shadow falls on the cloth.
  double pd = 1e9;
  for (const Pt& p : g.pockets) pd = std::min(pd, std::hypot(x - p.x, y - p.y));
  const double R = g.pocketR;

  if (onWood) {
    // Which rail: the corners are mitred along their diagonals.
    const double dl = x, dr = g.L - x, dt = y, db = g.W - y;
    const double m = std::min({dl, dr, dt, db});
    double along, across;
    int railSeed;
    if (m == dt || m == db) {
      along = x * px;
      across = (m == dt ? y : g.W - y) * px;
      railSeed = m == dt ? 0 : 1;
    } else {
      along = y * px;
      across = (m == dl ? x : g.L - x) * px;
      railSeed = m == dl ? 2 : 3;
    }
    WoodStyle w = s.wood;
    w.seed += 31 * railSeed;
    Rgb c = Scale(Wood(w, along, across + 97.0 * railSeed), RailProfile(m / b));
    // A fine dark joint along each mitre.
    const double mitre = std::min({std::abs(dl - dt), std::abs(dl - db), std::abs(dr - dt), std::abs(dr - db)});
    if (mitre * px < 0.7 && m < b) c = Scale(c, 0.6);

    // Sights: small mother-of-pearl diamonds in the middle of the rails.
    if (s.sights) {
      auto diamond = [&](double cx, double cy, bool longRail) {
        const double ax = std::abs(x - cx) * px, ay = std::abs(y - cy) * px;
        const double size = b * px * 0.30;
        const double q = longRail ? ax / (size * 1.5) + ay / size : ax / size + ay / (size * 1.5);
        if (q < 1.0) {
          const double sheen = 0.82 + 0.18 * (1.0 - q) + 0.10 * ((cy - y) * px / size);
          c = Mix(c, Scale({236, 230, 214}, sheen), SmoothStep(1.0, 0.8, q));
        }
      };
      for (int k = 1; k <= 7; ++k) {
        if (k == 4) continue;
        diamond(g.L * k / 8, b * 0.5, true);
        diamond(g.L * k / 8, g.W - b * 0.5, true);
      }
      for (int k = 1; k <= 3; ++k) {
        diamond(b * 0.5, g.W * k / 4, false);
        diamond(g.L - b * 0.5, g.W * k / 4, false);
      }
    }

    // Pocket leather (or rubber) wrapped over the rail, with a thin metal edge.
    const double plateR = R * 1.42, rimW = R * 0.12;
    if (pd < plateR) {
      const double lit = 0.75 + 0.35 * SmoothStep(R, plateR - rimW, pd);
      Rgb plate = Scale(s.plate, lit);
      if (pd > plateR - rimW) {
        const double t = (pd - (plateR - rimW)) / rimW;
        plate = Scale(s.plateRim, 0.75 + 0.45 * std::sin(kPi * t));
      }
      c = Mix(c, plate, SmoothStep(plateR, plateR - 0.6 / px, pd));
    }
    return c;
  }

  // Cloth: the table's colour with a faint nap and the pool of light from the lamp above.
  const double nap = (Fbm(x * px * 0.35, y * px * 0.35, 101, 3) - 0.5) * 0.10 +
                     (Hash(static_cast<int>(x * px * 2), static_cast<int>(y * px * 2), 7) - 0.5) * 0.05;
  const double lx = (x / g.L - 0.5) * 2, ly = (y / g.W - 0.5) * 2;
  const double lamp = 1.04 - 0.08 * (lx * lx * 0.6 + ly * ly * 0.4);
  double k = lamp + nap;

  // Cushions: lit along the rail, shaded toward the nose that the balls meet.
  for (const auto& cu : g.cushions) {
    if (!InsidePolygon(cu, x, y)) continue;
    const double toRail = std::min({std::abs(x - b), std::abs(y - b), std::abs(g.L - b - x), std::abs(g.W - b - y)});
    double toNose = 1e9;
    for (size_t i = 0; i + 1 < cu.size(); ++i) toNose = std::min(toNose, SegmentDistance(cu[i], cu[i + 1], x, y));
    const double t = toRail / (toRail + toNose);
    k = 1.16 - 0.36 * t + nap * 0.6;
    if (toRail * px < 1.2) k *= 0.72;  // the joint between rail and cushion
    break;
  }

  // The cloth falls away into each pocket.
  k *= 1.0 - 0.55 * SmoothStep(R * 1.6, R * 0.95, pd);

  Rgb c = Scale(s.cloth, k);
  // Spots: small marks a shade lighter than the cloth.
  for (const Pt& sp : s.spots) {
    const double dd = std::hypot(x - sp.x, y - sp.y) * px;
    if (dd < 2.2) c = Mix(c, Scale(s.cloth, 1.9), 0.55 * SmoothStep(2.2, 1.2, dd));
  }
  return c;
}

QImage DrawStandardTable(const TableStyle& s, int width) {
  const Geometry g = StandardGeometry(s.family);
  const int height = width / 2;
  const double px = width / g.L;  // pixels per table unit
  QImage img(width, height, QImage::Format_RGB32);
  constexpr int kSub = 3;  // supersampling per axis
  for (int yi = 0; yi < height; ++yi) {
    for (int xi = 0; xi < width; ++xi) {
      Rgb sum{0, 0, 0};
      for (int sy = 0; sy < kSub; ++sy)
        for (int sx = 0; sx < kSub; ++sx) {
          const double x = (xi + (sx + 0.5) / kSub) / px, y = (yi + (sy + 0.5) / kSub) / px;
          const Rgb c = TableSample(s, g, x, y, px);
          sum = {sum.r + c.r, sum.g + c.g, sum.b + c.b};
        }
      img.setPixel(xi, yi, ToQRgb(Scale(sum, 1.0 / (kSub * kSub))));
    }
  }
  return img;
}

// A w × h picture whose every pixel is colour(x, y), taken at the pixel's centre.
template <class Colour>
QImage PaintPixels(int w, int h, Colour colour) {
  QImage img(w, h, QImage::Format_RGB32);
  for (int yi = 0; yi < h; ++yi)
    for (int xi = 0; xi < w; ++xi) img.setPixel(xi, yi, ToQRgb(colour(xi + 0.5, yi + 0.5)));
  return img;
}

// One sample of a mitred wooden frame, `frame` pixels wide, around a w × h picture. Returns
// false inside the frame's opening, with `inner` the distance from the frame's inner edge.
// `lit` and `shaded` scale the top and left and the bottom and right sides.
bool FrameSample(const WoodStyle& wood, double x, double y, int w, int h, double frame, double lit,
                 double shaded, Rgb& c, double& inner) {
  const double dl = x, dr = w - x, dt = y, db = h - y;
  const double m = std::min({dl, dr, dt, db});
  inner = m - frame;
  if (m >= frame) return false;
  const bool longSide = m == dt || m == db;
  const int side = longSide ? (m == dt ? 0 : 1) : (m == dl ? 2 : 3);
  WoodStyle ws = wood;
  ws.seed += side;
  c = Scale(Wood(ws, longSide ? x : y, m + 50.0 * side), RailProfile(m / frame) * (side == 0 || side == 2 ? lit : shaded));
  const double mitre = std::min({std::abs(dl - dt), std::abs(dl - db), std::abs(dr - dt), std::abs(dr - db)});
  if (mitre < 0.7) c = Scale(c, 0.62);  // the joint along each mitre
  return true;
}

// The wood under a designed table: a mitred frame of rails around a plain board. The
// design's cloth is drawn over it, so only the margin around the cloth shows.
QImage DrawDesignBoard(int width) {
  const int height = width / 2;
  const WoodStyle rail{{150, 78, 36}, {82, 38, 16}, 9.0, 404};
  const WoodStyle board{{120, 62, 28}, {70, 32, 14}, 14.0, 505};
  const double frame = width * 0.025;
  return PaintPixels(width, height, [&](double x, double y) {
    Rgb c;
    double inner;
    if (!FrameSample(rail, x, y, width, height, frame, 1.0, 1.0, c, inner)) {
      // The board lies a little lower than the frame: a soft shadow along its edge.
      c = Scale(Wood(board, x, y), 0.80 + 0.20 * SmoothStep(0, frame * 0.6, inner));
    }
    return c;
  });
}

// ---------------------------------------------------------------- score panel

// A golden oak plaque in a darker moulded frame. The panel prints embossed brown lettering
// on it and blends its ball icons into a warm brown, so the field is kept light and quiet.
QImage DrawPanel(int width, int height) {
  const WoodStyle field{{214, 150, 80}, {188, 124, 58}, 22.0, 606};
  const WoodStyle moulding{{120, 64, 26}, {66, 32, 12}, 7.0, 707};
  const double frame = height * 0.075;
  QImage img = PaintPixels(width, height, [&](double x, double y) {
    Rgb c;
    double inner;
    // Light from the top left: the top and left mouldings catch it, the others fall off.
    if (!FrameSample(moulding, x, y, width, height, frame, 1.08, 0.84, c, inner)) {
      c = Wood(field, x, y);
      // A thin brass inlay a little inside the frame, and a shadow under the moulding.
      if (inner > frame * 0.55 && inner < frame * 0.55 + 2.0) c = Mix(c, Rgb{222, 178, 80}, 0.8);
      c = Scale(c, 0.78 + 0.22 * SmoothStep(0, frame * 0.5, inner));
    }
    return c;
  });

  // Four brass screw heads in the corners of the moulding.
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  const double sr = frame * 0.34;
  for (QPointF at : {QPointF(frame * 0.5, frame * 0.5), QPointF(width - frame * 0.5, frame * 0.5),
                     QPointF(frame * 0.5, height - frame * 0.5), QPointF(width - frame * 0.5, height - frame * 0.5)}) {
    QRadialGradient brass(at - QPointF(sr * 0.35, sr * 0.35), sr * 1.4);
    brass.setColorAt(0, QColor(255, 236, 160));
    brass.setColorAt(0.5, QColor(200, 156, 60));
    brass.setColorAt(1, QColor(110, 78, 24));
    p.setPen(QPen(QColor(60, 40, 14), 0.8));
    p.setBrush(brass);
    p.drawEllipse(at, sr, sr);
    p.setPen(QPen(QColor(90, 62, 20), 1.2));
    p.drawLine(at + QPointF(-sr * 0.6, sr * 0.6), at + QPointF(sr * 0.6, -sr * 0.6));
  }
  return img;
}

// ---------------------------------------------------------------- ball markings

// The sheets hold 17 × 17 cells of 23 × 23 pixels on a 22-pixel pitch. Cell (c, r) shows the
// marking of a ball whose marking lies at (c − 8 .. c − 7, r − 8 .. r − 7) in eighths of the
// radius: x straight across the face, y stretched by 1 / √(1 − x²/64) so that the square of
// places covers the whole disc. A ball carries its marking twice, on opposite sides, so one of
// the two is always on the visible half. Everything that is not marking is black (not painted).
// A sheet holds one such block of cells for each ball number it serves, stacked downwards on
// a pitch of kSheet rows (spots: 1 to 8, stripes: 9 to 15), and a last block whose discs are
// plain, for a ball of a designed table without a number of its own.
constexpr int kCells = 17, kPitch = 22, kCell = 23, kSheet = kPitch * (kCells - 1) + kCell;

struct V3 {
  double x, y, z;
};
V3 Sub(V3 a, V3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
V3 Mul(V3 a, double k) { return {a.x * k, a.y * k, a.z * k}; }
double Dot(V3 a, V3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
V3 Cross(V3 a, V3 b) { return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x}; }
V3 Normalise(V3 a) { return Mul(a, 1.0 / std::sqrt(Dot(a, a))); }

// The place on the ball's face (unit sphere, z toward the viewer) that a cell stands for.
V3 CellCentre(int c, int r) {
  auto place = [](int i) { return i == kCells - 1 ? 8.0 : i - 7.5; };
  const double u = std::clamp(place(c) / 8.0, -1.0, 1.0);
  const double v = place(r) / 8.0 * std::sqrt(1.0 - u * u);
  return {u, v, std::sqrt(std::max(0.0, 1.0 - u * u - v * v))};
}

enum class Ink { None, White, Number };

// A ball's number, drawn once large: true where the figure is. Empty text: no figure.
class Figure {
 public:
  explicit Figure(const QString& text) : img_(kSide, kSide, QImage::Format_Grayscale8) {
    img_.fill(0);
    if (text.isEmpty()) return;
    QPainter p(&img_);
    p.setRenderHint(QPainter::Antialiasing);
    QFont font("DejaVu Sans");
    font.setBold(true);
    font.setPixelSize(kSide * 62 / 100);
    // Two figures are narrowed a little so that both fit the disc.
    if (text.size() > 1) font.setStretch(82);
    QPainterPath path;
    path.addText(0, 0, font, text);
    const QRectF box = path.boundingRect();
    path.translate(kSide / 2.0 - box.center().x(), kSide / 2.0 - box.center().y());
    p.fillPath(path, Qt::white);
  }
  // (a, b) on the disc, each in −1..1, a to the right and b upwards.
  bool At(double a, double b) const {
    const int x = static_cast<int>((a + 1) / 2 * kSide), y = static_cast<int>((1 - b) / 2 * kSide);
    if (x < 0 || y < 0 || x >= kSide || y >= kSide) return false;
    return qGray(img_.pixel(x, y)) > 127;
  }

 private:
  static constexpr int kSide = 256;
  QImage img_;
};

// A number disc: white, with the ball's number upright in its middle, dark.
Ink NumberDisc(V3 p, V3 centre, double discAngle, const Figure& figure) {
  const double cosd = Dot(p, centre);
  if (cosd < std::cos(discAngle)) return Ink::None;
  V3 up{0, -1, 0};
  V3 t1 = Sub(up, Mul(centre, Dot(up, centre)));
  if (Dot(t1, t1) < 1e-9) t1 = {1, 0, 0};
  t1 = Normalise(t1);
  const V3 right = Cross(centre, t1);   // seen from outside the ball, to the right of up
  const double a = Dot(p, right) / std::sin(discAngle), b = Dot(p, t1) / std::sin(discAngle);
  return figure.At(a, b) ? Ink::Number : Ink::White;
}

Ink SpotMarking(V3 p, V3 m, const Figure& figure) {
  const double disc = std::asin(0.64);  // seen face on, the disc spans 0.64 of the radius
  Ink i = NumberDisc(p, m, disc, figure);
  if (i == Ink::None) i = NumberDisc(p, Mul(m, -1), disc, figure);
  return i;
}

// Stripes: the ball is white with a broad coloured band; the marking is the two white caps
// about the band's poles (a cap seen face on spans three quarters of the radius), with the
// number disc on the band where it comes nearest the viewer.
Ink StripeMarking(V3 p, V3 m, const Figure& figure) {
  const double cap = std::asin(0.75);
  if (std::abs(Dot(p, m)) > std::cos(cap)) return Ink::White;
  V3 view{0, 0, 1};
  V3 e = Sub(view, Mul(m, Dot(view, m)));
  if (Dot(e, e) < 1e-9) return Ink::None;
  e = Normalise(e);
  const double disc = std::asin(0.6);
  Ink i = NumberDisc(p, e, disc, figure);
  if (i == Ink::None) i = NumberDisc(p, Mul(e, -1), disc, figure);
  return i;
}

// Lit like the game's shaded balls: bright across the middle, darker toward the rim, so the
// marking sits on the ball rather than on the screen.
Rgb LitInk(Ink ink, double dx, double dy, double R) {
  const double base = ink == Ink::White ? 250.0 : 40.0;
  double s1 = std::clamp(180.0 * std::sin(dx / (2.5 * R) * kPi + 1.5), 0.0, 180.0);
  double s2 = 180.0 * std::cos(dy / (2.0 * R) * kPi);
  const double k = std::min(1.0, (s1 + s2) / 300.0);
  const double v = base * (0.55 + 0.45 * k);
  return {v, v, v};
}

// One block of cells: the marking of one ball number.
void DrawMarkingBlock(QImage& img, int top, bool stripes, const Figure& figure) {
  const double R = kCell / 2.0, cx = (kCell - 1) / 2.0;
  const double keepIn = R - 1.1;  // stay clear of the ball's blended rim
  constexpr int kSub = 4;
  for (int r = 0; r < kCells; ++r)
    for (int c = 0; c < kCells; ++c) {
      const V3 m = CellCentre(c, r);
      for (int y = 0; y < kCell; ++y)
        for (int x = 0; x < kCell; ++x) {
          Rgb sum{0, 0, 0};
          int marked = 0;
          for (int sy = 0; sy < kSub; ++sy)
            for (int sx = 0; sx < kSub; ++sx) {
              const double dx = x - cx + (sx + 0.5) / kSub - 0.5, dy = y - cx + (sy + 0.5) / kSub - 0.5;
              if (std::hypot(dx, dy) >= keepIn) continue;
              const V3 p{dx / R, dy / R, std::sqrt(std::max(0.0, 1.0 - (dx * dx + dy * dy) / (R * R)))};
              const Ink ink = stripes ? StripeMarking(p, m, figure) : SpotMarking(p, m, figure);
              if (ink == Ink::None) continue;
              const Rgb col = LitInk(ink, dx, dy, R);
              sum = {sum.r + col.r, sum.g + col.g, sum.b + col.b};
              ++marked;
            }
          // A pixel is marking when most of it is; the rest stays black and lets the ball show.
          // Inside the disc the figure's edge blends into the white, which keeps it smooth.
          if (marked * 2 < kSub * kSub) continue;
          Rgb col = Scale(sum, 1.0 / marked);
          col = {std::max(col.r, 8.0), std::max(col.g, 8.0), std::max(col.b, 8.0)};  // never pure black
          img.setPixel(c * kPitch + x, top + r * kPitch + y, ToQRgb(col));
        }
    }
}

// The numbers a sheet's blocks carry, in order; a plain block follows them.
std::vector<QString> SheetNumbers(bool stripes) {
  std::vector<QString> n;
  for (int i = stripes ? 9 : 1; i <= (stripes ? 15 : 8); ++i) n.push_back(QString::number(i));
  n.push_back(QString());
  return n;
}

QImage DrawMarkingSheet(bool stripes) {
  const std::vector<QString> numbers = SheetNumbers(stripes);
  QImage img(kSheet, kSheet * static_cast<int>(numbers.size()), QImage::Format_RGB32);
  img.fill(qRgb(0, 0, 0));
  for (size_t k = 0; k < numbers.size(); ++k)
    DrawMarkingBlock(img, kSheet * static_cast<int>(k), stripes, Figure(numbers[k]));
  return img;
}

// ---------------------------------------------------------------- foul sign

// A red enamel sign with a white border and lettering. The background is black, which the
// game leaves out when it paints the sign, so the edge is made hard: a pixel is either sign
// or pure black, never a dark blend that would show as a fringe.
QImage DrawFoulSign(int width, int height) {
  QImage art(width, height, QImage::Format_ARGB32_Premultiplied);
  art.fill(Qt::transparent);
  {
    QPainter p(&art);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    const QRectF outer(2, 2, width - 4, height - 4);
    const double radius = height * 0.22;
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(250, 246, 236));
    p.drawRoundedRect(outer, radius, radius);
    const QRectF face = outer.adjusted(6, 6, -6, -6);
    QLinearGradient enamel(face.topLeft(), face.bottomLeft());
    enamel.setColorAt(0, QColor(236, 48, 40));
    enamel.setColorAt(0.5, QColor(196, 18, 18));
    enamel.setColorAt(1, QColor(138, 8, 10));
    p.setBrush(enamel);
    p.drawRoundedRect(face, radius - 5, radius - 5);
    // A gloss across the upper half of the enamel.
    QLinearGradient gloss(face.topLeft(), QPointF(face.left(), face.center().y()));
    gloss.setColorAt(0, QColor(255, 255, 255, 90));
    gloss.setColorAt(1, QColor(255, 255, 255, 0));
    p.setBrush(gloss);
    p.drawRoundedRect(face.adjusted(4, 3, -4, -face.height() / 2), radius - 8, radius - 8);

    QFont font("DejaVu Sans");
    font.setBold(true);
    font.setPixelSize(static_cast<int>(height * 0.56));
    font.setLetterSpacing(QFont::PercentageSpacing, 108);
    QPainterPath text;
    text.addText(0, 0, font, "FOUL");
    const QRectF tb = text.boundingRect();
    text.translate(face.center() - tb.center());
    p.setPen(QPen(QColor(90, 0, 0), 3.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    p.drawPath(text.translated(1.5, 2.0));  // a low relief under the letters
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 252, 240));
    p.drawPath(text);
  }
  QImage out(width, height, QImage::Format_RGB32);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      const QColor c = QColor::fromRgba(art.pixel(x, y));  // pixel() un-premultiplies
      if (c.alpha() < 128) {
        out.setPixel(x, y, qRgb(0, 0, 0));
      } else {
        out.setPixel(x, y, qRgb(std::max(c.red(), 4), std::max(c.green(), 4), std::max(c.blue(), 4)));
      }
    }
  return out;
}

// ---------------------------------------------------------------- previews

// A shaded ball like the game renders its sprites (bright middle band, highlight up and to
// the right, rim blended into the cloth); used only to judge the marking sheets by eye.
QImage PreviewBall(int size, QRgb colour, QRgb cloth) {
  QImage img(size, size, QImage::Format_RGB32);
  img.fill(qRgb(0, 0, 0));
  const double R = size / 2.0, c = (size - 1) / 2.0, hx = c + 0.2 * R, hy = c - 0.3 * R, k = 0.1 * R;
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      const double dx = x - c, dy = y - c, d = std::hypot(dx, dy);
      if (d >= R) continue;
      const double a = R - d < 1 ? (R - d) : 1.0;
      const double s1 = std::clamp(180.0 * std::sin(dx / (2.5 * R) * kPi + 1.5), 0.0, 180.0);
      const double s2 = 180.0 * std::cos(dy / (2 * R) * kPi);
      const double q = std::round(std::hypot(x - hx, y - hy) / k);
      const double boost = q != 0 ? std::round(200.0 / q) : 200.0;
      auto ch = [&](int cc, int bg) {
        const double v = std::min(255.0, cc * (s1 + s2) / 255.0 + boost);
        return static_cast<int>(std::max(0.0, (1 - a) * bg + a * v));
      };
      img.setPixel(x, y, qRgb(ch(qRed(colour), qRed(cloth)), ch(qGreen(colour), qGreen(cloth)),
                              ch(qBlue(colour), qBlue(cloth))));
    }
  return img;
}

// Paints src over dst at (x, y) stretched to w × h by nearest neighbour, black left out.
void BlitKeyed(QImage& dst, const QImage& src, QRect from, QRect to) {
  for (int y = 0; y < to.height(); ++y)
    for (int x = 0; x < to.width(); ++x) {
      const int sx = from.x() + x * from.width() / to.width(), sy = from.y() + y * from.height() / to.height();
      const QRgb c = src.pixel(sx, sy) & 0xffffff;
      if (c == 0) continue;
      const int tx = to.x() + x, ty = to.y() + y;
      if (tx >= 0 && ty >= 0 && tx < dst.width() && ty < dst.height()) dst.setPixel(tx, ty, c | 0xff000000);
    }
}

// The table picture at the size the game might show it, with pockets, cushion lines and a few
// balls drawn as the game draws them, and a large close look at the marked balls.
void WritePreviews(const QString& dir, const std::vector<TableStyle>& tables, const QImage& spots,
                   const QImage& stripes, const QImage& foul) {
  QDir().mkpath(dir);
  for (const TableStyle& s : tables) {
    const Geometry g = StandardGeometry(s.family);
    QImage img = QImage(QString::fromLocal8Bit(s.file));
    if (img.isNull()) continue;
    const int W = 1000, H = 500;
    QImage view = img.scaled(W, H, Qt::IgnoreAspectRatio, Qt::FastTransformation).convertToFormat(QImage::Format_RGB32);
    QPainter p(&view);
    const double k = W / g.L;
    p.setPen(QColor(0, 64, 0));
    for (const auto& cu : g.cushions)
      for (size_t i = 0; i + 1 < cu.size(); ++i)
        p.drawLine(QPointF(cu[i].x * k, cu[i].y * k), QPointF(cu[i + 1].x * k, cu[i + 1].y * k));
    p.setPen(QColor(160, 160, 160));
    p.drawLine(QPointF(75000 * k, 3920 * k), QPointF(75000 * k, 46080 * k));
    if (s.family != 3) p.drawArc(QRectF((75000 - 8000) * k, (25000 - 8000) * k, 16000 * k, 16000 * k), -90 * 16, 180 * 16);
    p.setBrush(Qt::black);
    p.setPen(Qt::black);
    for (const Pt& pk : g.pockets) p.drawEllipse(QPointF(pk.x * k, pk.y * k), g.pocketR * k, g.pocketR * k);
    p.end();
    const QRgb cloth = ToQRgb(s.cloth);
    const int br = static_cast<int>(std::nearbyint((s.family == 2 ? 1200 : 1300) * k));
    const QRgb colours[] = {qRgb(220, 180, 0), qRgb(0, 20, 200), qRgb(200, 0, 0), qRgb(150, 20, 250),
                            qRgb(255, 100, 20), qRgb(0, 180, 50), qRgb(100, 50, 20), qRgb(20, 20, 20)};
    for (int i = 0; i < 16; ++i) {
      const QImage ball = PreviewBall(2 * br, colours[i % 8], cloth);
      const int x = 120 + i * 48, y = 200 + (i % 3) * 40;
      BlitKeyed(view, ball, ball.rect(), QRect(x, y, ball.width(), ball.height()));
      if (s.family != 2) {
        const QImage& sheet = (i >= 8 && i != 7) ? stripes : spots;
        const int c = (i * 5) % 17, r = (i * 7 + 3) % 17;
        BlitKeyed(view, sheet, QRect(22 * c, 22 * r, 23, 23), QRect(x, y, ball.width(), ball.height()));
      }
    }
    BlitKeyed(view, foul, foul.rect(), QRect(W / 2 - foul.width() / 2, H / 2 - foul.height() / 2 + 150, foul.width(), foul.height()));
    view.save(QDir(dir).filePath(QString("view-") + s.file + ".png"));
  }
  // The score panel at a usual size with embossed lettering as the game prints it.
  {
    QImage panel = QImage(QStringLiteral("Panel.jpg")).scaled(640, 203, Qt::IgnoreAspectRatio, Qt::FastTransformation)
                       .convertToFormat(QImage::Format_RGB32);
    QPainter p(&panel);
    auto emboss = [&](const QString& text, double cx, double y, int points) {
      QFont f("Times New Roman");
      f.setBold(true);
      f.setPointSize(points);
      p.setFont(f);
      const double x = cx - p.fontMetrics().horizontalAdvance(text) / 2.0;
      const double base = y + p.fontMetrics().ascent();
      p.setPen(QColor(230, 230, 230));
      p.drawText(QPointF(x + 1, base + 1), text);
      p.setPen(Qt::black);
      p.drawText(QPointF(x - 1, base - 1), text);
      p.setPen(QColor(128, 70, 20));
      p.drawText(QPointF(x, base), text);
    };
    emboss("Dennis", 320, 20, 26);
    emboss("Dennis", 128, 45, 26);
    emboss("Computer", 512, 45, 26);
    emboss("42", 128, 85, 26);
    emboss("17", 512, 85, 26);
    emboss("9", 320, 61, 26);
    emboss("Next Ball", 320, 112, 16);
    p.end();
    panel.save(QDir(dir).filePath("panel-with-text.png"));
  }
  // Close look: ball sprites of 64 pixels with the cells of one row and one column.
  for (bool str : {false, true}) {
    QImage board(17 * 70 + 10, 3 * 70 + 10, QImage::Format_RGB32);
    board.fill(qRgb(32, 104, 16));
    for (int i = 0; i < 17; ++i)
      for (int row = 0; row < 2; ++row) {
        const QImage ball = PreviewBall(64, str ? qRgb(0, 20, 200) : qRgb(200, 0, 0), qRgb(32, 104, 16));
        const QRect to(10 + i * 70, 10 + row * 70, 64, 64);
        BlitKeyed(board, ball, ball.rect(), to);
        const int c = row == 0 ? i : 8, r = row == 0 ? 8 : i;
        BlitKeyed(board, str ? stripes : spots, QRect(22 * c, 22 * r, 23, 23), to);
      }
    // The same balls at the size the game shows them (26 pixels), enlarged without smoothing.
    QImage small(17 * 30, 30, QImage::Format_RGB32);
    small.fill(qRgb(32, 104, 16));
    for (int i = 0; i < 17; ++i) {
      const QImage ball = PreviewBall(26, str ? qRgb(0, 20, 200) : qRgb(200, 0, 0), qRgb(32, 104, 16));
      const QRect to(2 + i * 30, 2, 26, 26);
      BlitKeyed(small, ball, ball.rect(), to);
      BlitKeyed(small, str ? stripes : spots, QRect(22 * i, 22 * ((i * 7) % 17), 23, 23), to);
    }
    QPainter(&board).drawImage(QRect(10, 150, 17 * 60, 60), small);
    board.save(QDir(dir).filePath(str ? "close-stripes.png" : "close-spots.png"));
  }
}

// The same picture with a palette, when it has 256 colours or fewer: a third of the file, and
// every pixel keeps its exact colour (black stays black, so transparency is untouched).
QImage Indexed(const QImage& img) {
  QVector<QRgb> palette;
  QImage out(img.size(), QImage::Format_Indexed8);
  std::vector<int> slot;
  for (int y = 0; y < img.height(); ++y)
    for (int x = 0; x < img.width(); ++x) {
      const QRgb c = img.pixel(x, y) | 0xff000000;
      int i = palette.indexOf(c);
      if (i < 0) {
        if (palette.size() == 256) return img;
        palette.append(c);
        i = palette.size() - 1;
        out.setColorTable(palette);
      }
      out.setPixel(x, y, static_cast<uint>(i));
    }
  out.setColorTable(palette);
  return out;
}

// A BMP row is padded to a multiple of four bytes, and the writer leaves the padding as it
// finds it in memory. Zero it, so that a run writes the same file every time.
void ZeroBmpPadding(QByteArray& bmp) {
  auto le = [&](int at, int n) {
    uint32_t v = 0;
    for (int i = n - 1; i >= 0; --i) v = v << 8 | static_cast<unsigned char>(bmp[at + i]);
    return v;
  };
  const uint32_t offset = le(10, 4), width = le(18, 4), height = le(22, 4), bpp = le(28, 2);
  const uint32_t used = (width * bpp + 7) / 8, stride = (width * bpp + 31) / 32 * 4;
  for (uint32_t row = 0; row < height; ++row)
    for (uint32_t i = used; i < stride; ++i)
      if (offset + row * stride + i < static_cast<uint32_t>(bmp.size())) bmp[offset + row * stride + i] = 0;
}

bool Save(const QImage& img, const QString& path, const char* format, int quality = -1) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  bool written = img.save(&buffer, format, quality);
  if (written && QByteArray(format) == "BMP") ZeroBmpPadding(bytes);
  QFile file(path);
  written = written && file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
  file.close();
  if (!written) {
    std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
    return false;
  }
  // Read it back: what the game loads must load.
  QImage back(path);
  bool same = !back.isNull() && back.size() == img.size();
  if (same && QByteArray(format) != "JPG")
    for (int y = 0; y < img.height() && same; ++y)
      for (int x = 0; x < img.width() && same; ++x) same = (back.pixel(x, y) | 0xff000000) == (img.pixel(x, y) | 0xff000000);
  if (!same) {
    std::fprintf(stderr, "%s does not read back\n", qPrintable(path));
    return false;
  }
  std::printf("%-20s %4d x %-4d\n", qPrintable(QDir(path).dirName()), back.width(), back.height());
  return true;
}

// ---------------------------------------------------------------- the program's icon

// A ball on the cloth of a wooden-railed table, as a few filled shapes on a 256-unit
// square: painted into the PNG and written out as the SVG from the same list.
struct IconStop {
  double at;
  QRgb colour;   // 0xAARRGGBB
};
struct IconShape {
  bool circle;                 // else a rounded rectangle
  double x, y, w, h, corner;   // a circle's box is its bounding square
  bool radial;                 // else a linear gradient from (g1, g2) to (g3, g4)
  double g1, g2, g3, g4;       // in the shape's box, 0 to 1; radial: centre (g1, g2), radius g3
  std::vector<IconStop> stops;
};

constexpr int kIconSize = 256;

std::vector<IconShape> IconShapes() {
  return {
      {false, 8, 8, 240, 240, 44, false, 0, 0, 0, 1, {{0, 0xff9a5a2c}, {1, 0xff4e2a10}}},
      {false, 30, 30, 196, 196, 26, true, 0.5, 0.42, 0.75, 0, {{0, 0xff2f9a3a}, {1, 0xff14561c}}},
      {true, 70, 92, 132, 132, 0, true, 0.5, 0.5, 0.5, 0, {{0, 0x80000000}, {1, 0x00000000}}},
      {true, 64, 64, 128, 128, 0, true, 0.36, 0.32, 0.72, 0,
       {{0, 0xffff8a7a}, {0.35, 0xffd8202a}, {1, 0xff5a0608}}},
      {true, 92, 84, 34, 34, 0, true, 0.5, 0.5, 0.5, 0, {{0, 0xf0ffffff}, {1, 0x00ffffff}}},
  };
}

QImage DrawIcon(const std::vector<IconShape>& shapes) {
  QImage img(kIconSize, kIconSize, QImage::Format_ARGB32_Premultiplied);
  img.fill(Qt::transparent);
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(Qt::NoPen);
  for (const IconShape& s : shapes) {
    QGradientStops stops;
    for (const IconStop& st : s.stops) stops.push_back({st.at, QColor::fromRgba(st.colour)});
    const QRectF box(s.x, s.y, s.w, s.h);
    QGradient* g = nullptr;
    QRadialGradient radial({box.left() + s.g1 * s.w, box.top() + s.g2 * s.h}, s.g3 * s.w);
    QLinearGradient linear(box.left() + s.g1 * s.w, box.top() + s.g2 * s.h, box.left() + s.g3 * s.w,
                           box.top() + s.g4 * s.h);
    g = s.radial ? static_cast<QGradient*>(&radial) : static_cast<QGradient*>(&linear);
    g->setStops(stops);
    p.setBrush(*g);
    if (s.circle) p.drawEllipse(box);
    else p.drawRoundedRect(box, s.corner, s.corner);
  }
  p.end();
  return img.convertToFormat(QImage::Format_ARGB32);
}

QByteArray IconSvg(const std::vector<IconShape>& shapes) {
  QByteArray svg = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                   "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"256\" height=\"256\" viewBox=\"0 0 256 256\">\n"
                   "  <defs>\n";
  QByteArray body;
  for (size_t i = 0; i < shapes.size(); ++i) {
    const IconShape& s = shapes[i];
    const QByteArray id = "g" + QByteArray::number(qulonglong(i));
    svg += s.radial ? "    <radialGradient id=\"" + id + "\" cx=\"" + QByteArray::number(s.g1) + "\" cy=\"" +
                          QByteArray::number(s.g2) + "\" r=\"" + QByteArray::number(s.g3) + "\">\n"
                    : "    <linearGradient id=\"" + id + "\" x1=\"" + QByteArray::number(s.g1) + "\" y1=\"" +
                          QByteArray::number(s.g2) + "\" x2=\"" + QByteArray::number(s.g3) + "\" y2=\"" +
                          QByteArray::number(s.g4) + "\">\n";
    for (const IconStop& st : s.stops) {
      const QColor c = QColor::fromRgba(st.colour);
      svg += "      <stop offset=\"" + QByteArray::number(st.at) + "\" stop-color=\"" +
             c.name(QColor::HexRgb).toLatin1() + "\" stop-opacity=\"" + QByteArray::number(c.alphaF(), 'g', 3) +
             "\"/>\n";
    }
    svg += s.radial ? "    </radialGradient>\n" : "    </linearGradient>\n";
    const QByteArray fill = "fill=\"url(#" + id + ")\"";
    if (s.circle)
      body += "  <circle cx=\"" + QByteArray::number(s.x + s.w / 2) + "\" cy=\"" + QByteArray::number(s.y + s.h / 2) +
              "\" r=\"" + QByteArray::number(s.w / 2) + "\" " + fill + "/>\n";
    else
      body += "  <rect x=\"" + QByteArray::number(s.x) + "\" y=\"" + QByteArray::number(s.y) + "\" width=\"" +
              QByteArray::number(s.w) + "\" height=\"" + QByteArray::number(s.h) + "\" rx=\"" +
              QByteArray::number(s.corner) + "\" " + fill + "/>\n";
  }
  return svg + "  </defs>\n" + body + "</svg>\n";
}

// Writes the icon as NAME.svg and NAME.png (256 x 256) into the folder.
bool WriteIcon(const QDir& out, const QString& name) {
  const std::vector<IconShape> shapes = IconShapes();
  QFile svg(out.filePath(name + ".svg"));
  const QByteArray text = IconSvg(shapes);
  if (!svg.open(QIODevice::WriteOnly) || svg.write(text) != text.size()) {
    std::fprintf(stderr, "cannot write %s\n", qPrintable(svg.fileName()));
    return false;
  }
  std::printf("%-20s %4d x %-4d\n", qPrintable(name + ".svg"), kIconSize, kIconSize);
  return Save(DrawIcon(shapes), out.filePath(name + ".png"), "PNG");
}

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  if (argc < 2) {
    std::fprintf(stderr, "usage: make_pictures OUTDIR [--preview DIR] | make_pictures --icon DIR NAME\n");
    return 2;
  }
  if (QString(argv[1]) == "--icon") {
    if (argc != 4) {
      std::fprintf(stderr, "usage: make_pictures --icon DIR NAME\n");
      return 2;
    }
    const QDir dir(QString::fromLocal8Bit(argv[2]));
    QDir().mkpath(dir.path());
    return WriteIcon(dir, QString::fromLocal8Bit(argv[3])) ? 0 : 1;
  }
  const QDir out(QString::fromLocal8Bit(argv[1]));
  QDir().mkpath(out.path());
  QString preview;
  if (argc >= 4 && QString(argv[2]) == "--preview") preview = QString::fromLocal8Bit(argv[3]);

  const std::vector<TableStyle> tables = {
      {"snookertable.jpg", 2, {32, 104, 16}, {{132, 58, 26}, {72, 26, 10}, 8.0, 11},
       {52, 34, 24}, {206, 164, 70}, false,
       {{15000, 25000}, {32424, 25000}, {50000, 25000}}},
      {"pooltable.jpg", 1, {16, 8, 160}, {{150, 96, 48}, {88, 50, 22}, 10.0, 22},
       {26, 26, 28}, {206, 208, 214}, true,
       {{30000, 25000}, {76000, 25000}}},
      {"nineballtable.jpg", 3, {160, 8, 16}, {{96, 58, 38}, {44, 24, 14}, 7.0, 33},
       {24, 22, 22}, {214, 214, 220}, true,
       {{25000, 25000}, {76000, 25000}}},
  };

  bool ok = true;
  constexpr int kJpegQuality = 88;
  for (const TableStyle& s : tables) ok &= Save(DrawStandardTable(s, 1200), out.filePath(s.file), "JPG", kJpegQuality);
  ok &= Save(DrawDesignBoard(1200), out.filePath("table.jpg"), "JPG", kJpegQuality);
  ok &= Save(DrawPanel(800, 240), out.filePath("Panel.jpg"), "JPG", kJpegQuality);
  const QImage spots = DrawMarkingSheet(false), stripes = DrawMarkingSheet(true);
  // Neighbouring cells share their edge rows and columns, so those must hold no marking.
  for (const QImage* sheet : {&spots, &stripes})
    for (int y = 0; y < sheet->height(); ++y)
      for (int x = 0; x < kSheet; ++x)
        if ((x % kPitch == 0 || y % kSheet % kPitch == 0) &&
            (sheet->pixel(x, y) & 0xffffff) != 0) {
          std::fprintf(stderr, "marking sheet: pixel (%d, %d) on a cell edge is not black\n", x, y);
          ok = false;
        }
  ok &= Save(Indexed(spots), out.filePath("spots.bmp"), "BMP");
  ok &= Save(Indexed(stripes), out.filePath("stripes.bmp"), "BMP");
  const QImage foul = DrawFoulSign(240, 100);
  ok &= Save(foul, out.filePath("foul.bmp"), "BMP");

  if (!preview.isEmpty()) {
    QDir::setCurrent(out.path());
    WritePreviews(preview, tables, spots, stripes, foul);
  }
  return ok ? 0 : 1;
}
