#include "cli/ProjectBatch.h"

#include "cli/BuildInterruption.h"

#include <iostream>

int RunProjectBatch(const std::vector<std::string>& projects, bool json,
                    const std::function<ProjectLine(const std::string& project)>& run)
{
    constexpr int kProjectFailed = 1;
    BuildInterruption interruption;
    int exitCode = 0;
    for (const std::string& project : projects) {
        const ProjectLine line = run(project);
        if (json)
            std::cout << line.json << std::endl;
        else if (!line.failed)
            std::cout << line.made << std::endl;
        if (line.failed)
            exitCode = kProjectFailed;
        if (BuildInterruption::Signal())
            return 128 + BuildInterruption::Signal();
    }
    return exitCode;
}
