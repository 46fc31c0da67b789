#pragma once

#include <string>
#include <vector>

// The parent's environment with the "NAME=value" additions replacing variables of the same name.
std::vector<std::string> ChildEnvironment(const std::vector<std::string>& additions);

// The null-terminated pointer array that posix_spawn takes; `texts` must outlive it.
std::vector<char*> PointersTo(std::vector<std::string>& texts);
