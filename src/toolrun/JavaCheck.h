#pragma once

#include <string>
#include <tuple>

// Whether `jdkFolder` is a JDK the build can use: its bin/java starts and answers "-version".
// A folder that merely exists, or holds something else called java, is not one.
bool JavaAnswers(const std::string& jdkFolder);

// JavaAnswers for the builds of one window or batch: a folder whose java answered before, and is
// still the same file, is not asked again, which saves each later build the start of a JVM.
class RememberedJavaCheck {
public:
    bool Answers(const std::string& jdkFolder);

private:
    using FileIdentity = std::tuple<unsigned long long, long long, long long, long long>;  // inode, size, time (s, ns)
    std::string folder_;
    FileIdentity java_{};
};
