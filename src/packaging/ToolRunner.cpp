/*
 * Runs a tool through RunToolBlocking and passes on only the exit code.
 */
#include "packaging/ToolRunner.h"

#include "packaging/ToolProcess.h"

int RunCommand(const std::string& program, const std::vector<std::string>& arguments,
               const std::vector<std::string>& environmentAdditions)
{
    return RunToolBlocking(program, arguments, environmentAdditions).exitCode;
}
