// --design FILE, shared by every command of plimberstone-sim: the commands play on the design
// as the game loads it, with the game taken from the file.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "headless_ports.h"

struct SimDesign {
  std::string path;
  std::vector<uint8_t> bytes;
};

// The design given on the command line; null when none was.
const SimDesign* CurrentDesign();

// Takes "--design FILE" out of the arguments, reads and checks the design (a bad one is
// BadArguments saying why) and gives its game as "--game" in its place.
std::vector<std::string_view> TakeDesignOption(const std::vector<std::string_view>& args);

// Makes the next frame of g start on the design, when one was given; false when none was.
bool PlayOnDesign(Game& g, HeadlessPorts& ports);
