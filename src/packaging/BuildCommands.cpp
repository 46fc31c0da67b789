/*
 * Puts together the command lines of a package build without running them. The steps are joined by
 * files: the resource step writes resources.ap_ and the class step classes.dex, the package step
 * packs both into _unsigned.apk, signing turns that into _signed.apk, and alignment produces the
 * final .apk, so packing, signing and aligning must follow in that order. Each ToolCommand holds
 * the program, its arguments and extra environment entries.
 */
#include "packaging/BuildCommands.h"

#include "foundation/KeyValueList.h"

namespace {
std::string JavaOf(const BuildLocations& at)
{
    return at.jdkFolder + "/bin/java";
}

ToolCommand UnpackCommand(const BuildLocations& at, std::vector<std::string> modeArguments)
{
    // appDir is joined without a separator, so it must end in a slash, unlike the other folders
    // here.
    std::vector<std::string> arguments{"-classpath", at.appDir + "fvmtool.jar", "com.marrowfen.tool.Unzipper"};
    arguments.insert(arguments.end(), modeArguments.begin(), modeArguments.end());
    return {JavaOf(at), std::move(arguments), {}};
}
}

std::string PackageFolderOf(const std::string& stagingFolder, const std::string& appid)
{
    return stagingFolder + "/bin/com/marrowfen/mobile/quirel/" + appid;
}

std::string EncodingNameOf(const KeyValueList& project)
{
    // lang_cn is tested first, so a project with both flags set gets GBK; only the exact text True
    // counts.
    if (project.GetValue("lang_cn") == "True")
        return "GBK";
    if (project.GetValue("lang_tw") == "True")
        return "BIG5";
    return "UTF-8";
}

ToolCommand UnpackChapterCommand(const BuildLocations& at)
{
    return UnpackCommand(at, {"-UZ1", at.programFile, at.stagingFolder, "UTF-8", "Chapter.class"});
}

ToolCommand UnpackBookCommand(const BuildLocations& at, const std::string& bookPath, int bookNumber)
{
    return UnpackCommand(at, {"-UZ", bookPath, at.packageFolder + "/book" + std::to_string(bookNumber), at.encoding});
}

ToolCommand UnpackProgramFileCommand(const BuildLocations& at, const std::string& appid,
                                     const std::string& unpackKey, const std::string& appName)
{
    return UnpackCommand(at, {"-UZ", at.programFile, at.stagingFolder, "UTF-8", appid + "/" + unpackKey,
                              at.encoding, appName});
}

ToolCommand CompileResourcesCommand(const BuildLocations& at)
{
    const std::string& g = at.stagingFolder;
    return {at.toolFolder + "/aapt",
            {"package", "-f", "-S", g + "/res", "-I", at.toolFolder + "/lib/android.jar",
             "-M", g + "/AndroidManifest.xml", "-F", g + "/resources.ap_"},
            {}};
}

ToolCommand ConvertClassesCommand(const BuildLocations& at)
{
    const std::string& g = at.stagingFolder;
    return {JavaOf(at),
            {"-jar", at.toolFolder + "/lib/dx.jar", "--dex", "--output=" + g + "/classes.dex", g + "/bin"},
            {}};
}

ToolCommand BuildPackageCommand(const BuildLocations& at)
{
    const std::string& g = at.stagingFolder;
    return {JavaOf(at),
            {"-classpath", at.toolFolder + "/lib/sdklib.jar", "com.android.sdklib.build.ApkBuilderMain",
             at.outputBase + "_unsigned.apk", "-u", "-z", g + "/resources.ap_", "-f", g + "/classes.dex",
             "-rf", g + "/bin"},
            {}};
}

ToolCommand SignPackageCommand(const BuildLocations& at, const std::string& keystorePassword)
{
    // The password travels in an environment entry and the arguments name only the variable, since
    // argument lists can be visible to other processes on the machine.
    return {at.jdkFolder + "/bin/jarsigner",
            {"-digestalg", "SHA-256", "-sigalg", "SHA256withRSA", "-keystore", at.stagingFolder + "/mffvm.keystore",
             "-storepass:env", kKeystorePasswordVariable, "-keypass:env", kKeystorePasswordVariable,
             "-signedjar", at.outputBase + "_signed.apk", at.outputBase + "_unsigned.apk", "jggyn6194"},
            {std::string(kKeystorePasswordVariable) + "=" + keystorePassword}};
}

ToolCommand AlignPackageCommand(const BuildLocations& at)
{
    // Alignment comes after signing because jarsigner rewrites the archive and would shift the
    // entries again; -f overwrites an existing output.
    return {at.toolFolder + "/zipalign", {"-f", "4", at.outputBase + "_signed.apk", at.outputBase + ".apk"}, {}};
}
