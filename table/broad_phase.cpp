#include "table/broad_phase.h"

#include <algorithm>
#include <cstdlib>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

std::vector<CushionBox> CushionBoxesOf(const std::vector<Cushion>& cushions) {
  std::vector<CushionBox> boxes(cushions.size());
  for (size_t c = 1; c < cushions.size(); ++c) {
    const std::vector<Point>& pts = cushions[c].Points;
    const int n = UpperBound(pts);
    CushionBox& box = boxes[c];
    box.HasSegment = n >= 2;
    if (n < 1) continue;
    box.MinX = box.MaxX = pts[1].X;
    box.MinY = box.MaxY = pts[1].Y;
    for (int k = 2; k <= n; ++k) {
      box.MinX = std::min(box.MinX, pts[k].X);
      box.MaxX = std::max(box.MaxX, pts[k].X);
      box.MinY = std::min(box.MinY, pts[k].Y);
      box.MaxY = std::max(box.MaxY, pts[k].Y);
    }
  }
  return boxes;
}

void OpenArea::CutAway(int64_t minX, int64_t minY, int64_t maxX, int64_t maxY, double cx, double cy) {
  // What each cut keeps of the half of the area on its side, as a share of that half.
  double best = -1;
  int side = -1;
  auto offer = [&](bool possible, double kept, double half, int s) {
    const double share = half > 0 ? kept / half : 0;
    if (possible && share > best) {
      best = share;
      side = s;
    }
  };
  offer(double(maxX) < cx, cx - double(maxX), cx - double(MinX), 0);
  offer(double(minX) > cx, double(minX) - cx, double(MaxX) - cx, 1);
  offer(double(maxY) < cy, cy - double(maxY), cy - double(MinY), 2);
  offer(double(minY) > cy, double(minY) - cy, double(MaxY) - cy, 3);
  switch (side) {
    case 0: MinX = std::max(MinX, maxX); break;
    case 1: MaxX = std::min(MaxX, minX); break;
    case 2: MinY = std::max(MinY, maxY); break;
    case 3: MaxY = std::min(MaxY, minY); break;
    default: Any = false; break;
  }
}

OpenArea CushionAreaOf(const std::vector<CushionBox>& boxes) {
  OpenArea area;
  bool first = true;
  for (size_t c = 1; c < boxes.size(); ++c) {
    const CushionBox& b = boxes[c];
    if (!b.HasSegment) continue;
    area.MinX = first ? b.MinX : std::min<int64_t>(area.MinX, b.MinX);
    area.MinY = first ? b.MinY : std::min<int64_t>(area.MinY, b.MinY);
    area.MaxX = first ? b.MaxX : std::max<int64_t>(area.MaxX, b.MaxX);
    area.MaxY = first ? b.MaxY : std::max<int64_t>(area.MaxY, b.MaxY);
    first = false;
  }
  // No segment anywhere: no cushion test finds anything, wherever the ball is.
  const int64_t far = int64_t(1) << 40;
  if (first) return OpenArea{-far, -far, far, far, true};
  const double cx = (double(area.MinX) + double(area.MaxX)) / 2;
  const double cy = (double(area.MinY) + double(area.MaxY)) / 2;
  area.Any = true;
  for (size_t c = 1; c < boxes.size(); ++c) {
    const CushionBox& b = boxes[c];
    if (b.HasSegment) area.CutAway(b.MinX, b.MinY, b.MaxX, b.MaxY, cx, cy);
  }
  return area;
}

OpenArea PocketAreaOf(const std::vector<Pocket>& pockets, int n, int32_t length, int32_t width) {
  OpenArea area{-1, -1, int64_t(length) + 1, int64_t(width) + 1, true};
  const double cx = double(length) / 2, cy = double(width) / 2;
  for (int j = 1; j <= n; ++j) {
    const Pocket& p = pockets[j];
    // The pocket reaches a ball when both distances are within the radii's sum; its box, so
    // written, holds even for a negative radius.
    area.CutAway(int64_t(p.X) - p.Radius, int64_t(p.Y) - p.Radius, int64_t(p.X) + p.Radius,
                 int64_t(p.Y) + p.Radius, cx, cy);
  }
  return area;
}

void BallPlaces::Gather(const std::vector<Ball>& balls, int n) {
  // Slots 0..n and three of padding, so that four slots at a time from 1 on never run past
  // the end.
  const size_t slots = size_t(n) + 4;
  if (R.size() != slots) {
    X.assign(slots, 0);
    Y.assign(slots, 0);
    R.assign(slots, OffTable);
  }
  for (int i = 1; i <= n; ++i) Renew(balls[i], i);
}

uint64_t BallPlaces::InReach(int first, int last, const Ball& b) const {
  const int32_t x = Coordinate(b.X), y = Coordinate(b.Y), r = Reach(b.Radius);
  const int32_t* xs = X.data();
  const int32_t* ys = Y.data();
  const int32_t* rs = R.data();
  uint64_t near = 0;
#if defined(__SSE2__)
  // Four slots at a time; those past `last` are dropped below.
  const __m128i px = _mm_set1_epi32(x), py = _mm_set1_epi32(y), pr = _mm_set1_epi32(r);
  auto load = [](const int32_t* p) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p)); };
  // Out of reach on an axis: the difference above the reach or below its negative (the
  // reach lies within 2^30 of zero either way, so negating it cannot overflow).
  auto beyond = [](__m128i d, __m128i reach, __m128i back) {
    return _mm_or_si128(_mm_cmpgt_epi32(d, reach), _mm_cmpgt_epi32(back, d));
  };
  for (int j = first; j <= last; j += 4) {
    const __m128i reach = _mm_add_epi32(pr, load(rs + j));
    const __m128i back = _mm_sub_epi32(_mm_setzero_si128(), reach);
    const __m128i out = _mm_or_si128(beyond(_mm_sub_epi32(load(xs + j), px), reach, back),
                                     beyond(_mm_sub_epi32(load(ys + j), py), reach, back));
    near |= uint64_t(~_mm_movemask_ps(_mm_castsi128_ps(out)) & 0xF) << (j - first);
  }
#else
  for (int j = first; j <= last; ++j) {
    const int32_t reach = r + rs[j];
    near |= uint64_t(std::abs(xs[j] - x) <= reach && std::abs(ys[j] - y) <= reach) << (j - first);
  }
#endif
  const int count = last - first + 1;
  if (count < 64) near &= (uint64_t(1) << count) - 1;
  return near;
}
