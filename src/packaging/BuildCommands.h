#pragma once

#include <string>
#include <vector>

class KeyValueList;

// An external program run of the build: the program, its arguments in order (each reaches the
// program whole) and variables set for that child only.
struct ToolCommand {
    std::string program;
    std::vector<std::string> arguments;
    std::vector<std::string> environment;
};

// Where one build finds its tools and puts its files.
struct BuildLocations {
    std::string appDir;        // with trailing "/"
    std::string jdkFolder;     // java_home
    std::string toolFolder;    // AppDir + "antools"
    std::string programFile;   // AppDir + "project/" + name + ".fvm"
    std::string stagingFolder;
    std::string packageFolder;
    std::string outputBase;    // AppDir + "book/" + appid
    std::string encoding;      // GBK, BIG5 or UTF-8
};

// The variable through which jarsigner receives the keystore password, never on its command line.
inline constexpr const char* kKeystorePasswordVariable = "FOLVANE_KEYSTORE_PASSWORD";

std::string PackageFolderOf(const std::string& stagingFolder, const std::string& appid);
// "GBK" when lang_cn is exactly "True", else "BIG5" when lang_tw is, else "UTF-8".
std::string EncodingNameOf(const KeyValueList& project);

ToolCommand UnpackChapterCommand(const BuildLocations& at);
ToolCommand UnpackBookCommand(const BuildLocations& at, const std::string& bookPath, int bookNumber);
ToolCommand UnpackProgramFileCommand(const BuildLocations& at, const std::string& appid,
                                     const std::string& unpackKey, const std::string& appName);
ToolCommand CompileResourcesCommand(const BuildLocations& at);
ToolCommand ConvertClassesCommand(const BuildLocations& at);
ToolCommand BuildPackageCommand(const BuildLocations& at);
ToolCommand SignPackageCommand(const BuildLocations& at, const std::string& keystorePassword);
ToolCommand AlignPackageCommand(const BuildLocations& at);
