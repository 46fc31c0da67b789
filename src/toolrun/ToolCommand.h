#pragma once

#include <string>
#include <vector>

// The steps of a build that run tools, in order, as the progress window names them.
enum class BuildStep { Unpack, CompileResources, ConvertCode, Package, Align, Sign, Verify };
inline constexpr int kBuildStepCount = 7;
// The language key that names a step ("step_unpack", ...).
const char* BuildStepKey(BuildStep step);

// An external program run of the build: the program, its arguments in order (each reaches the
// program whole) and variables set for that child only.
struct ToolCommand {
    std::string program;
    std::vector<std::string> arguments;
    std::vector<std::string> environment;
    BuildStep step = BuildStep::Unpack;
    // For a Java step: the tool host that may run it inside the build's one JVM.
    std::string hostJar;
    // The exit code by which this command says it succeeded (the unpack tool's is 1).
    int successExitCode = 0;
};
