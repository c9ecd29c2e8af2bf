// The commands of plimberstone-sim; each gets the whole argument list, its own name first,
// returns the exit code and throws BadArguments for a bad command line or input.
#pragma once

#include <string_view>
#include <vector>

int ShotCommand(const std::vector<std::string_view>& args);
int PlayCommand(const std::vector<std::string_view>& args);
int CvcCommand(const std::vector<std::string_view>& args);
int NetCommand(const std::vector<std::string_view>& args);
