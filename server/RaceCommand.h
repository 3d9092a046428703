#pragma once

#include <ostream>
#include <string>
#include <vector>

// marrowind-server race --did D --grade G --version V [--rid R] [--player-hounds FILE]
//
// Generates one race exactly as client and server do and prints it as one JSON object, so that
// an operator can check a disputed race. args are the words after "race" (a leading "race" is
// also accepted). FILE holds a JSON array of race-JSON "b" elements. Returns 0 on success, 2 for
// bad arguments and 1 for an unreadable hounds file; errors are one line on err.
int RunRaceCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
