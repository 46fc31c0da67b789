#pragma once

#include <string>
#include <vector>

// The files that a jar's manifest names in its Class-Path, each resolved against the jar's folder
// as java resolves them: what runs when the jar runs, besides the jar itself. None when the jar
// has no manifest, names nothing, or cannot be read.
std::vector<std::string> JarClassPath(const std::string& jar);
