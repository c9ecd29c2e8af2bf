#include "table/broad_phase.h"

#include <algorithm>
#include <limits>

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
  // Slots 0..n and one of padding after an odd n, so that pairs of slots from 1 on never
  // run past the end.
  const size_t slots = size_t(n) + 1 + size_t(n % 2);
  X.resize(slots);
  Y.resize(slots);
  R.resize(slots);
  R[0] = R[slots - 1] = -std::numeric_limits<double>::infinity();
  for (int i = 1; i <= n; ++i) Renew(balls[i], i);
}

uint64_t BallPlaces::InReach(int first, int last, double x, double y, double r) const {
  uint64_t near = 0;
  const double* xs = X.data();
  const double* ys = Y.data();
  const double* rs = R.data();
#if defined(__SSE2__)
  // Two slots at a time; the slot after an odd last is padding or the next ball, whose bit
  // is dropped below.
  const __m128d px = _mm_set1_pd(x), py = _mm_set1_pd(y), pr = _mm_set1_pd(r);
  const __m128d magnitude = _mm_castsi128_pd(_mm_set1_epi64x(0x7fffffffffffffff));
  for (int j = first; j <= last; j += 2) {
    const __m128d reach = _mm_add_pd(pr, _mm_loadu_pd(rs + j));
    const __m128d dx = _mm_and_pd(_mm_sub_pd(_mm_loadu_pd(xs + j), px), magnitude);
    const __m128d dy = _mm_and_pd(_mm_sub_pd(_mm_loadu_pd(ys + j), py), magnitude);
    const __m128d in = _mm_and_pd(_mm_cmple_pd(dx, reach), _mm_cmple_pd(dy, reach));
    near |= uint64_t(_mm_movemask_pd(in)) << (j - first);
  }
  const int count = last - first + 1;
  if (count < 64) near &= (uint64_t(1) << count) - 1;
#else
  for (int j = first; j <= last; ++j) {
    const double reach = r + rs[j];
    const bool in = std::fabs(xs[j] - x) <= reach && std::fabs(ys[j] - y) <= reach;
    near |= uint64_t(in) << (j - first);
  }
#endif
  return near;
}
