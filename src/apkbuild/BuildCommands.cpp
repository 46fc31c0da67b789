/*
 * Puts together the command line, environment and step of the tool runs of a build; nothing is
 * started or checked here. The paths come from BuildLocations, so its fields must be filled in
 * before a command that uses them is made. Java tools go through JavaCommand, and runs of the
 * unpack tool first through UnpackCommand. The commands hand files to one another by name alone:
 * resources.ap_, classes.dex and the packages beside outputBase are written by one and read by a
 * later one, so a changed name must change in both.
 */
#include "apkbuild/BuildCommands.h"

#include "apkbuild/ApkBuilderTool.h"
#include "apkbuild/DexTool.h"
#include "apkbuild/PackageSignerTool.h"
#include "apkbuild/PackageVerifierTool.h"
#include "apkbuild/UnpackTool.h"
#include "foundation/KeyValueList.h"

namespace {
// The lowest Android level the package is signed and checked for: 4.4.
constexpr const char* kMinimumSdk = "19";

std::string JavaOf(const BuildLocations& at)
{
    return at.jdkFolder + "/bin/java";
}

// A Java step: the JDK's java with these arguments, which the build's tool host may run instead.
ToolCommand JavaCommand(const BuildLocations& at, std::vector<std::string> arguments, std::vector<std::string> environment,
                        BuildStep step)
{
    return {JavaOf(at), std::move(arguments), std::move(environment), step, at.toolFolder + "/lib/toolhost.jar"};
}

ToolCommand UnpackCommand(const BuildLocations& at, std::vector<std::string> modeArguments,
                          std::vector<std::string> environment = {})
{
    // appDir ends with "/" and is joined directly, while toolFolder has none, so the other
    // commands add it.
    std::vector<std::string> arguments{"-classpath", at.appDir + unpack_tool::kJar, unpack_tool::kMainClass};
    arguments.insert(arguments.end(), modeArguments.begin(), modeArguments.end());
    environment.push_back(std::string(unpack_tool::kLanguageVariable) + "=" + at.language);
    ToolCommand command = JavaCommand(at, std::move(arguments), std::move(environment), BuildStep::Unpack);
    // This tool does not end with 0 when it worked, so the expected exit code travels with the
    // command.
    command.successExitCode = unpack_tool::kSucceeded;
    return command;
}

std::string BudgetVariable(long long budget)
{
    return std::string(unpack_tool::kBudgetVariable) + "=" + std::to_string(budget);
}

// The index through which the unpack tool hands the book files to the APK builder, when it takes them.
std::vector<std::string> BookSourcesVariables(const BuildLocations& at)
{
    // An empty list leaves the variable unset, for an APK builder that reads only files.
    if (!at.booksIndexed)
        return {};
    // The unpack runs and BuildPackageCommand must name the same index, or the builder would not
    // find what was recorded for it; both get the path here.
    return {std::string(apk_builder_tool::kBookSourcesVariable) + "=" + BookSourcesOf(at)};
}

std::vector<std::string> WithBookSources(const BuildLocations& at, std::vector<std::string> environment)
{
    for (std::string& variable : BookSourcesVariables(at))
        environment.push_back(std::move(variable));
    return environment;
}

std::string KeystoreOf(const BuildLocations& at)
{
    // The password check and the signer open this same file, so a password that passes the check
    // fits the keystore that signs.
    return at.stagingFolder + "/mffvm.keystore";
}

std::string PasswordVariable(const std::string& keystorePassword)
{
    return std::string(kKeystorePasswordVariable) + "=" + keystorePassword;
}
}

std::string BookSourcesOf(const BuildLocations& at)
{
    return at.stagingFolder + "/book-sources.idx";
}

std::string PackageFolderOf(const std::string& stagingFolder, const std::string& appid)
{
    // Lies below bin, which BuildPackageCommand adds whole: the path after "bin/" becomes the
    // entry's path in the package.
    return stagingFolder + "/bin/com/marrowfen/mobile/quirel/" + appid;
}

std::string EncodingNameOf(const KeyValueList& project)
{
    if (project.GetValue("lang_cn") == "True")
        return "GBK";
    if (project.GetValue("lang_tw") == "True")
        return "BIG5";
    return "UTF-8";
}

// Needs neither encoding, packageFolder nor outputBase, so the pipeline can run it before it sets
// them.
ToolCommand UnpackChapterCommand(const BuildLocations& at)
{
    return UnpackCommand(at, {unpack_tool::kPublicEntryMode, at.programFile, at.stagingFolder, "UTF-8", "Chapter.class"});
}

// Books count from 1: bookNumber 3 unpacks into "book3" of the package folder.
ToolCommand UnpackBookCommand(const BuildLocations& at, const std::string& bookPath, int bookNumber, long long budget)
{
    return UnpackCommand(at, {unpack_tool::kUnpackMode, bookPath, at.packageFolder + "/book" + std::to_string(bookNumber),
                              at.encoding},
                         WithBookSources(at, {BudgetVariable(budget)}));
}

ToolCommand UnpackBooksCommand(const BuildLocations& at, const std::vector<std::string>& bookPaths, long long budget)
{
    std::vector<std::string> arguments{unpack_tool::kBooksMode, at.encoding};
    // Each book adds a pair, its path and its folder. Index 0 gives "book1", the numbering
    // UnpackBookCommand's callers use, so both ways of unpacking fill the same folders.
    for (std::size_t index = 0; index < bookPaths.size(); ++index)
        arguments.insert(arguments.end(), {bookPaths[index], at.packageFolder + "/book" + std::to_string(index + 1)});
    return UnpackCommand(at, std::move(arguments), WithBookSources(at, {BudgetVariable(budget)}));
}

ToolCommand UnpackProgramFileCommand(const BuildLocations& at, const std::string& appid,
                                     const std::string& unpackKey, const std::string& appName)
{
    return UnpackCommand(at, {unpack_tool::kUnpackMode, at.programFile, at.stagingFolder, "UTF-8", appid + "/" + unpackKey,
                              at.encoding, appName});
}

ToolCommand CompileResourcesCommand(const BuildLocations& at)
{
    const std::string& g = at.stagingFolder;
    // The empty last field is where JavaCommand names the tool host's jar; aapt is a native
    // program, which no JVM can host.
    return {at.toolFolder + "/aapt",
            {"package", "-f", "-S", g + "/res", "-I", at.toolFolder + "/lib/android.jar",
             "-M", g + "/AndroidManifest.xml", "-F", g + "/resources.ap_"},
            {},
            BuildStep::CompileResources,
            {}};
}

ToolCommand ConvertClassesCommand(const BuildLocations& at)
{
    const std::string& g = at.stagingFolder;
    // The output option and its path form one argument, so kOutputOption must bring its own
    // separator. The input is all of bin, which is why the pipeline moves the books aside first: a
    // ".class" file in a book would otherwise be taken for code.
    return JavaCommand(at,
                       {"-jar", at.toolFolder + "/" + dex_tool::kJar, dex_tool::kDexMode,
                        dex_tool::kOutputOption + g + "/classes.dex", g + "/bin"},
                       {}, BuildStep::ConvertCode);
}

ToolCommand BuildPackageCommand(const BuildLocations& at)
{
    const std::string& g = at.stagingFolder;
    // Runs after CompileResourcesCommand and ConvertClassesCommand, whose outputs it adds, and
    // takes bin as it stands then, so the books must be back in place.
    return JavaCommand(at,
                       {"-classpath", at.toolFolder + "/" + apk_builder_tool::kJar, apk_builder_tool::kMainClass,
                        at.outputBase + kUnsignedSuffix, "-u", "-z", g + "/resources.ap_", "-f", g + "/classes.dex",
                        "-rf", g + "/bin"},
                       BookSourcesVariables(at), BuildStep::Package);
}

ToolCommand CheckKeystoreCommand(const BuildLocations& at, const std::string& keystorePassword)
{
    return UnpackCommand(at, {unpack_tool::kKeystoreMode, KeystoreOf(at)},
                         {PasswordVariable(keystorePassword)});
}

ToolCommand SignAllSchemesCommand(const BuildLocations& at, const std::string& keystorePassword)
{
    // "env:" makes apksigner read the password from the variable named after it. The arguments
    // thus hold only the name, and PasswordVariable must set that same variable.
    const std::string passwordSource = std::string("env:") + kKeystorePasswordVariable;
    return JavaCommand(
        at,
        {"-jar", at.toolFolder + "/" + package_signer_tool::kJar, "--ks", KeystoreOf(at), "--ks-key-alias",
         package_signer_tool::kKeyAlias, "--ks-pass", passwordSource, "--min-sdk-version", kMinimumSdk,
         "--in", at.outputBase + kUnsignedSuffix, "--out", at.outputBase + kSignedSuffix},
        {PasswordVariable(keystorePassword)}, BuildStep::Sign);
}

ToolCommand CheckAlignmentCommand(const BuildLocations& at)
{
    // The 4 asks that the data of stored entries start at a multiple of 4 bytes: offset 4096
    // passes, 4098 does not. With -p, stored .so files must start on a page boundary.
    return {at.toolFolder + "/zipalign", {"-c", "-p", "4", at.outputBase + kUnsignedSuffix}, {}, BuildStep::Align, {}};
}

ToolCommand AlignPackageCommand(const BuildLocations& at)
{
    // The same -p and 4 as in the check, so that the copy meets what the check asks. zipalign
    // cannot write over its own input, hence the second name; -f replaces a copy already there.
    return {at.toolFolder + "/zipalign",
            {"-f", "-p", "4", at.outputBase + kUnsignedSuffix, at.outputBase + kAlignedSuffix},
            {},
            BuildStep::Align,
            {}};
}

ToolCommand VerifyPackageCommand(const BuildLocations& at)
{
    // Shares kMinimumSdk with the signer, so the signatures are checked for the same lowest level
    // they were made for.
    return JavaCommand(at,
                       {"-jar", at.toolFolder + "/" + package_verifier_tool::kJar, "--min-sdk-version", kMinimumSdk,
                        at.outputBase + kSignedSuffix},
                       {}, BuildStep::Verify);
}
