#pragma once

#include "TempDir.h"

#include <filesystem>

// Makes `jdkFolder` a JDK as far as the program checks one: its bin/java answers "-version" as a
// JVM does.
inline void MakeAnsweringJava(const std::filesystem::path& jdkFolder)
{
    WriteFile(jdkFolder / "bin" / "java", "#!/bin/sh\necho 'openjdk version \"17.0.15\"' >&2\n");
    std::filesystem::permissions(jdkFolder / "bin" / "java", std::filesystem::perms::owner_all);
}
