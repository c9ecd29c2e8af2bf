// Design files for tests: written from a readable description, the samples of data/, and a
// game on the headless double that loads them.
#pragma once

#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "headless_ports.h"
#include "tools/design_writer.h"

inline DesignFileParts DesignParts(const std::string& description) {
  std::istringstream in(description);
  return ReadDesignDescription(in);
}

inline std::vector<uint8_t> DesignFile(const std::string& description) {
  return EncodeDesignFile(DesignParts(description));
}

// A small pool table with the full set of balls: the base that broken files change.
inline const char* kSmallPoolDesign = R"(
game pool
size 60000 30000
d 45000 15000 5000
outline 2000,2000 58000,2000 58000,28000 2000,28000
corner-pockets 2000 500
rails
cue 46000 14000 1000
rack pool 18000 15000 1000
)";

inline const std::vector<std::string>& SampleDesigns() {
  static const std::vector<std::string> names = {"hex.tdf", "small_pool.tdf", "snooker12.tdf",
                                                 "nine_centre.tdf"};
  return names;
}

inline std::vector<uint8_t> SampleDesignBytes(const std::string& name) {
  std::ifstream in(std::string(GAME_DATA_DIR) + name, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A game whose files hold the given design under "t.tdf".
struct DesignGame : HeadlessGame {
  explicit DesignGame(const std::vector<uint8_t>& bytes = {}) {
    if (!bytes.empty()) Ports.FileStore["t.tdf"] = bytes;
    G->GameFamily = FamilyPool;
    G->table.SetStandardTableFields();
  }
  Game& g() { return *G; }
};
