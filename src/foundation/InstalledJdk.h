#pragma once

#include <string>

// The JDK that the platform's packages installed under `jvmRoot` (/usr/lib/jvm on Debian): its
// default-java, else the newest folder that has bin/javac and bin/jarsigner; empty text when none has.
std::string FindInstalledJdk(const std::string& jvmRoot);
