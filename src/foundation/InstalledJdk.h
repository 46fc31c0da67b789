#pragma once

#include "foundation/Environment.h"

#include <string>

// The JDK that the platform's packages installed under `jvmRoot` (/usr/lib/jvm on Debian): its
// default-java, else the newest folder that has bin/javac and bin/jarsigner; empty text when none has.
std::string FindInstalledJdk(const std::string& jvmRoot);

// The JDK to use when config.ini names none: JAVA_HOME when it is set and not empty, else the
// installed one under `jvmRoot`; empty text when there is neither.
std::string DefaultJdkFolder(const Environment& getEnvironment, const std::string& jvmRoot);
