#include "table/broad_phase.h"

#include <algorithm>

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
