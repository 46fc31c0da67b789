#pragma once

#include "apkbuild/UnpackTool.h"
#include "toolrun/ToolCommand.h"

#include <string>
#include <vector>

class KeyValueList;

// Where one build finds its tools and puts its files.
struct BuildLocations {
    std::string appDir;        // where fvmtool.jar is started from and writes error.log; with trailing "/"
    std::string jdkFolder;     // java_home
    std::string toolFolder;    // AppDir + "antools"
    std::string programFile;   // project folder + name + ".fvm"
    std::string stagingFolder;
    std::string packageFolder;
    std::string outputBase;    // book folder + appid
    std::string encoding;      // GBK, BIG5 or UTF-8
    std::string language;      // CN or TW: the language of the unpack tool's messages
    bool booksIndexed = false; // the APK builder takes the books' files from the books (see ApkBuilderTool.h)
};

// Where the unpack tool records the book files it indexed: in the staging folder, outside the
// folder that becomes the package.
std::string BookSourcesOf(const BuildLocations& at);

// What the books of one build may unpack to together: beyond it the disk, not the reader, suffers.
inline constexpr long long kMostUnpackedBytesPerBuild = 4LL << 30;

// The variable through which the signing tools receive the keystore password, never on their
// command line: the one the unpack tool's keystore check reads.
inline constexpr const char* kKeystorePasswordVariable = unpack_tool::kPasswordVariable;

// The build's intermediate packages beside the final one, AppDir + "book/" + appid + suffix. The
// signed package takes the final name only once its signatures verified.
inline constexpr const char* kUnsignedSuffix = "_unsigned.apk";
inline constexpr const char* kAlignedSuffix = "_aligned.apk";
inline constexpr const char* kSignedSuffix = "_signed.apk";
inline constexpr const char* kPackageSuffix = ".apk";

std::string PackageFolderOf(const std::string& stagingFolder, const std::string& appid);
// "GBK" when lang_cn is exactly "True", else "BIG5" when lang_tw is, else "UTF-8".
std::string EncodingNameOf(const KeyValueList& project);

ToolCommand UnpackChapterCommand(const BuildLocations& at);
// `budget`: the bytes the book may still unpack to within the build's limit.
ToolCommand UnpackBookCommand(const BuildLocations& at, const std::string& bookPath, int bookNumber, long long budget);
// Every book in one run, book N into the package folder's "bookN", all within `budget`.
ToolCommand UnpackBooksCommand(const BuildLocations& at, const std::vector<std::string>& bookPaths, long long budget);
ToolCommand UnpackProgramFileCommand(const BuildLocations& at, const std::string& appid,
                                     const std::string& unpackKey, const std::string& appName);
ToolCommand CompileResourcesCommand(const BuildLocations& at);
ToolCommand ConvertClassesCommand(const BuildLocations& at);
ToolCommand BuildPackageCommand(const BuildLocations& at);
// The unpack tool opens the program file's keystore, which opens only with the right password
// (exit code 1 when it does, as for every run of that tool).
ToolCommand CheckKeystoreCommand(const BuildLocations& at, const std::string& keystorePassword);
// Whether the unsigned package is aligned (zipalign -c, which writes nothing), and its aligned copy
// for a package that is not.
ToolCommand CheckAlignmentCommand(const BuildLocations& at);
ToolCommand AlignPackageCommand(const BuildLocations& at);
// v1, v2 and v3 signatures with the program file's key, added to the unsigned package where it
// lies, which then takes the signed package's name; then the check of its signatures.
ToolCommand SignAllSchemesCommand(const BuildLocations& at, const std::string& keystorePassword);
ToolCommand VerifyPackageCommand(const BuildLocations& at);
