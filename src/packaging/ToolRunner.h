#pragma once

#include <string>
#include <vector>

// Starts `program` with exactly these arguments (no shell, so blanks and quotes arrive as they are),
// standard input from /dev/null and its output discarded, waits for it with no time limit and
// returns its exit code. A program that cannot be started, or that dies by a signal, gives 0:
// the unpack tool reports success with a non-zero code, so neither may ever pass for one.
// `environmentAdditions` holds "NAME=value" entries set for this child only (a secret that must
// not appear on a command line); they replace variables of the same name.
int RunCommand(const std::string& program, const std::vector<std::string>& arguments,
               const std::vector<std::string>& environmentAdditions = {});
