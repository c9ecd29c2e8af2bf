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
  auto magnitude = [](__m128i d) {
    const __m128i sign = _mm_srai_epi32(d, 31);
    return _mm_sub_epi32(_mm_xor_si128(d, sign), sign);
  };
  for (int j = first; j <= last; j += 4) {
    const __m128i reach = _mm_add_epi32(pr, load(rs + j));
    const __m128i dx = magnitude(_mm_sub_epi32(load(xs + j), px));
    const __m128i dy = magnitude(_mm_sub_epi32(load(ys + j), py));
    const __m128i out = _mm_or_si128(_mm_cmpgt_epi32(dx, reach), _mm_cmpgt_epi32(dy, reach));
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
