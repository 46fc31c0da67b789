#pragma once

#include <functional>
#include <initializer_list>
#include <string>

// Reads one environment variable (std::getenv, or a table in tests); nullptr when it is not set.
using Environment = std::function<const char*(const char*)>;

// This process's own environment (std::getenv).
const char* ProcessEnvironment(const char* name);

// The value of the first of `names` that is set and not empty; empty text when none is.
std::string FirstSetVariable(std::initializer_list<const char*> names, const Environment& getEnvironment);
