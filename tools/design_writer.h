// The writer of table design files: a short readable description in, the little-endian
// binary the game reads out. It writes what it is given, unchecked, so that it makes broken
// files as readily as good ones.
#pragma once

#include <cstdint>
#include <istream>
#include <stdexcept>
#include <string>
#include <vector>

#include "table/records.h"

// Everything a design file holds, field for field.
struct DesignFileParts {
  struct BallRecord {
    int32_t x = 0, y = 0, radius = 0, colour = 0;
    std::string name;   // written as its bytes
    int16_t value = 0;
  };
  struct CushionRecord {
    int32_t reserved = 0;
    int32_t lowerBound = 1;
    std::vector<Point> points;   // stored at lowerBound, lowerBound + 1, ...
  };
  struct PocketRecord {
    int32_t x = 0, y = 0, radius = 0, aimX = 0, aimY = 0;
  };
  std::vector<BallRecord> balls;
  std::vector<CushionRecord> cushions;
  std::vector<PocketRecord> pockets;
  int32_t length = 0, width = 0, game = 0;
  Point dCentre;
  int32_t dRadius = 0;
  std::vector<Point> outline;   // slots 0..U: the first point is slot 0
};

// Little-endian fields appended to a byte string.
struct DesignBytes {
  std::vector<uint8_t> bytes;
  DesignBytes& U8(uint8_t v);
  DesignBytes& I16(int16_t v);
  DesignBytes& I32(int32_t v);
  DesignBytes& Text(const std::string& s);
};

std::vector<uint8_t> EncodeDesignFile(const DesignFileParts& parts);

struct DescriptionError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// Reads a description, one directive a line ("#" starts a comment):
//   game pool|snooker|nineball|N     size L W          d X Y R
//   outline X,Y X,Y ...   (the cloth polygon, points 1..U; slot 0 is 0,0)
//   pocket X Y R          corner-pockets R INSET   (one at each outline corner, INSET inward)
//   cushion X,Y X,Y ...   rails   (cushions along the outline, opened where a pocket is)
//   cue X Y R             ball X Y R RED,GREEN,BLUE VALUE NAME...
//   rack pool|nineball X Y R      rack snooker REDS X Y R   (apex at X, Y; rows toward x = 0)
// Throws DescriptionError with the line number for anything it cannot read.
DesignFileParts ReadDesignDescription(std::istream& in);
