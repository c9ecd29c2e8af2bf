// plimberstone-sim: a headless driver over the engine, printing JSON. "shot" plays one
// strike to rest through the table steps; "play" plays a script of human strikes through
// the referee, shot by shot, to the end of the frame; "cvc" plays whole frames computer
// against computer; "net" plays one side of a network game over the real peer link.
#include <iostream>
#include <stdexcept>
#include <string_view>
#include <vector>

#include "sim_args.h"
#include "sim_commands.h"
#include "sim_design.h"

namespace {

constexpr const char* kUsage =
    "usage: plimberstone-sim shot --game full|short|pool|nineball [--seed N] [--set I:X,Y]... "
    "[--remove I]... [--ball I] --vx VX --vy VY [--side S] [--follow F] [--steps N] [--state FILE] | "
    "plimberstone-sim play --game full|short|pool|nineball [--seed N] [--legs L] "
    "[--answer TITLE=yes|no]... [--state FILE] --strikes FILE | "
    "plimberstone-sim cvc --game full|short|pool|nineball --skill easy|normal|hard [--legs L] "
    "--frames N --seed S | "
    "plimberstone-sim net --listen|--challenge HOST [--port P] --game full|short|pool|nineball "
    "[--legs L] [--name NAME] [--seed S] [--strikes FILE] [--answer TITLE=yes|no]... "
    "[--type TEXT] [--timeout SECONDS] | each command with --design FILE in place of --game";

}  // namespace

int main(int argc, char** argv) {
  try {
    const std::vector<std::string_view> args = TakeDesignOption({argv + 1, argv + argc});
    if (!args.empty() && args[0] == "shot") return ShotCommand(args);
    if (!args.empty() && args[0] == "play") return PlayCommand(args);
    if (!args.empty() && args[0] == "cvc") return CvcCommand(args);
    if (!args.empty() && args[0] == "net") return NetCommand(args);
    throw BadArguments{kUsage};
  } catch (const BadArguments& e) {
    std::cerr << "plimberstone-sim: " << e.message << '\n';
    return 2;
  } catch (const std::exception& e) {
    std::cerr << "plimberstone-sim: " << e.what() << '\n';
    return 1;
  }
}
