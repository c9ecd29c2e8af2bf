// The cloth outline of a designed table, joined from its cushions.
#include <gtest/gtest.h>

#include "table/cloth_outline.h"

namespace {

Cushion Polyline(std::vector<Point> pts) {
  Cushion c;
  c.Points = {Point{}};
  c.Points.insert(c.Points.end(), pts.begin(), pts.end());
  return c;
}

std::vector<Cushion> Cushions(std::vector<Cushion> list) {
  list.insert(list.begin(), Cushion{});
  return list;
}

TEST(ClothOutlineOfCushions, JoinsTheCushionsWhateverTheirOrderAndDirection) {
  // A rectangle's four rails with gaps at the corners, and a middle pocket splitting the top.
  const Cushion top1 = Polyline({{2000, 1000}, {9000, 1000}}), top2 = Polyline({{11000, 1000}, {18000, 1000}});
  const Cushion right = Polyline({{19000, 2000}, {19000, 8000}}), bottom = Polyline({{18000, 9000}, {2000, 9000}});
  const Cushion left = Polyline({{1000, 8000}, {1000, 2000}});
  const std::vector<Point> loop = {{},           {2000, 1000},  {9000, 1000}, {11000, 1000}, {18000, 1000},
                                   {19000, 2000}, {19000, 8000}, {18000, 9000}, {2000, 9000},  {1000, 8000},
                                   {1000, 2000}};
  EXPECT_EQ(ClothOutlineOfCushions(Cushions({top1, top2, right, bottom, left})), loop);
  // Shuffled and turned round, they make the same loop.
  EXPECT_EQ(ClothOutlineOfCushions(Cushions({top1, bottom, Polyline({{19000, 8000}, {19000, 2000}}), left, top2})),
            loop);
  // Cushions that meet share a corner once; the loop's last point is not its first again.
  const std::vector<Point> triangle = {{}, {0, 0}, {10000, 0}, {5000, 8000}};
  EXPECT_EQ(ClothOutlineOfCushions(Cushions({Polyline({{0, 0}, {10000, 0}}), Polyline({{5000, 8000}, {10000, 0}}),
                                             Polyline({{5000, 8000}, {0, 0}})})),
            triangle);
}

TEST(ClothOutlineOfCushions, NoClothWithoutAnArea) {
  const std::vector<Point> none(1);
  EXPECT_EQ(ClothOutlineOfCushions(Cushions({})), none);
  EXPECT_EQ(ClothOutlineOfCushions(Cushions({Polyline({{0, 0}, {5000, 0}})})), none);
  // Posts (one point each) have no face and take no part.
  EXPECT_EQ(ClothOutlineOfCushions(Cushions({Polyline({{0, 0}}), Polyline({{5000, 0}}), Polyline({{0, 5000}})})),
            none);
  EXPECT_EQ(ClothOutlineOfCushions(Cushions({Polyline({{0, 0}, {5000, 0}}), Polyline({{9000, 0}, {7000, 0}})})),
            none);
}

}  // namespace
