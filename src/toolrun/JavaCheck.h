#pragma once

#include <string>

// Whether `jdkFolder` is a JDK the build can use: its bin/java starts and answers "-version".
// A folder that merely exists, or holds something else called java, is not one.
bool JavaAnswers(const std::string& jdkFolder);
