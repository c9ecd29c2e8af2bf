/*
 * Keeps the table design named by --design for the whole run. TakeDesignOption runs on the raw
 * arguments before any command parses them: it takes out "--design FILE", reads and checks the
 * file, stores it in a pointer at file level, and puts the file's game in as "--game". The
 * commands then reach the design through CurrentDesign, and PlayOnDesign gives its path and bytes
 * to a game and its headless ports so that the next frame loads it.
 */
#include "sim_design.h"

#include <fstream>
#include <iterator>
#include <memory>

#include "sim_args.h"
#include "table/design.h"

namespace {

std::unique_ptr<SimDesign> given;

}  // namespace

const SimDesign* CurrentDesign() { return given.get(); }

std::vector<std::string_view> TakeDesignOption(const std::vector<std::string_view>& args) {
  std::vector<std::string_view> rest;
  std::string_view file;
  bool gameGiven = false;
  for (size_t k = 0; k < args.size(); ++k) {
    // Index 0 is the command word and is never treated as a flag. A trailing --design with no
    // value stays in the arguments, for the command's own parsing to refuse. A repeated --design
    // keeps the last file.
    if (k > 0 && args[k] == "--design" && k + 1 < args.size()) {
      file = args[++k];
      continue;
    }
    if (k > 0 && args[k] == "--game") gameGiven = true;
    rest.push_back(args[k]);
  }
  if (file.empty()) return rest;
  if (gameGiven) throw BadArguments{"--design takes the game from the file: leave out --game"};

  std::ifstream in{std::string(file), std::ios::binary};
  if (!in) throw BadArguments{"cannot read " + std::string(file)};
  auto d = std::make_unique<SimDesign>();
  d->path = file;
  d->bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  const DesignReading reading = ReadTableDesignFile(d->bytes);
  if (!reading.Design)
    throw BadArguments{std::string(file) + ": this table design cannot be used: " + reading.Why};
  const int32_t family = reading.Design->GameFamily;
  given = std::move(d);
  // The insert goes just after the command word, and min keeps an empty list valid. For example
  // "cvc --skill hard" on a pool design becomes "cvc --game pool --skill hard". Any family other
  // than pool or nine-ball maps to "full", never to "short".
  rest.insert(rest.begin() + std::min<size_t>(1, rest.size()),
              {"--game", family == FamilyPool ? "pool" : family == FamilyNineBall ? "nineball" : "full"});
  return rest;
}

bool PlayOnDesign(Game& g, HeadlessPorts& ports) {
  if (!given) return false;
  ports.FileStore[given->path] = given->bytes;
  g.PendingDesignFile = given->path;
  return true;
}
