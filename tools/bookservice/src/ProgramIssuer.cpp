#include "ProgramIssuer.h"

#include "AppIdRule.h"
#include "ProcessRunner.h"
#include "JavaStringLiteral.h"
#include "RandomText.h"

#include <algorithm>
#include <fstream>

namespace fs = std::filesystem;

namespace {

constexpr std::size_t kPasswordLength = 24;
constexpr std::size_t kProgramSuffixLength = 12;
constexpr std::chrono::seconds kAssembleLimit{300};
constexpr std::chrono::seconds kPackLimit{120};
// Keeps the JVMs from leaving performance-data files in the system's temporary folder.
const std::string kJavaOptions = "JAVA_TOOL_OPTIONS=-XX:-UsePerfData";

std::string Field(const FormFields& fields, const std::string& name)
{
    const auto found = fields.find(name);
    return found == fields.end() ? std::string() : found->second;
}

std::string JavaLiteralOf(const FormFields& fields, const std::string& name)
{
    std::optional<std::string> literal = JavaStringLiteral(Field(fields, name));
    if (!literal)
        throw IssueRefused(RefusalKind::NotUtf8, name, name);
    return *literal;
}

void CheckFields(const FormFields& fields)
{
    for (const char* required : {"appid", "appname"}) {
        if (Field(fields, required).empty())
            throw IssueRefused(RefusalKind::MissingField, required, required);
    }
    if (!IsAppId(Field(fields, "appid")))
        throw IssueRefused(RefusalKind::BadAppId, "appid", Field(fields, "appid"));
}

std::string LiteralArray(const FormFields& fields, const std::string& keyPrefix)
{
    std::string array = "{";
    for (int n = 1; n <= kBookSlots; ++n)
        array += (n > 1 ? ", " : "") + JavaLiteralOf(fields, keyPrefix + std::to_string(n));
    return array + "}";
}

std::string BookInfoSource(const FormFields& fields)
{
    const std::string appId = Field(fields, "appid");
    return "package com.marrowfen.mobile.quirel." + appId + ";\n\n"
        "/** The books of this app as its maker described them; issued by the book service. */\n"
        "public final class BookInfo {\n"
        "    public static final String APP_NAME = " + JavaLiteralOf(fields, "appname") + ";\n"
        "    public static final String[] TITLES = " + LiteralArray(fields, "bookname") + ";\n"
        "    public static final String[] AUTHORS = " + LiteralArray(fields, "author") + ";\n"
        "    public static final String[] DATES = " + LiteralArray(fields, "pubdate") + ";\n\n"
        "    private BookInfo() {\n"
        "    }\n"
        "}\n";
}

void WriteFile(const fs::path& path, const std::string& text)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
    if (!out.flush())
        throw IssueFailed("cannot write " + path.string());
}

void Run(const std::string& step, const ProcessRequest& request)
{
    const ProcessResult result = RunProcess(request);
    if (!result.started)
        throw IssueFailed(step + ": " + result.output);
    if (result.timedOut)
        throw IssueFailed(step + ": no result within " + std::to_string(request.timeLimit.count()) + " s");
    if (result.exitCode != 0)
        throw IssueFailed(step + " failed (exit code " + std::to_string(result.exitCode) + "): " + result.output);
}

// Removes the scratch folder of one issue whichever way it ends.
class ScratchFolder {
public:
    explicit ScratchFolder(const fs::path& parent) : path_(parent / ("issue-" + RandomHex(16)))
    {
        fs::create_directories(parent);
        fs::permissions(parent, fs::perms::owner_all, fs::perm_options::replace);
        fs::create_directory(path_);
    }
    ~ScratchFolder()
    {
        std::error_code ignored;
        fs::remove_all(path_, ignored);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;
    const fs::path& Path() const { return path_; }

private:
    fs::path path_;
};

}

bool IsProgramName(const std::string& name)
{
    return !name.empty() && name.size() <= kMaxAppIdLength + 1 + kProgramSuffixLength
        && std::all_of(name.begin(), name.end(), [](char c) {
               return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
           });
}

IssuedProgram IssueProgram(const IssuerLocations& locations, const FormFields& fields, const fs::path& outputFolder)
{
    CheckFields(fields);
    IssuedProgram issued;
    issued.appId = Field(fields, "appid");
    const std::string bookInfo = BookInfoSource(fields);

    ScratchFolder scratch(locations.workFolder);
    const fs::path bookInfoFile = scratch.Path() / "BookInfo.java";
    const fs::path templateFolder = scratch.Path() / "template";
    WriteFile(bookInfoFile, bookInfo);

    issued.keystorePassword = RandomAlphanumeric(kPasswordLength);
    Run("assembling the reader template",
        {{(locations.templateSources / "assemble-template.sh").string(), issued.appId, bookInfoFile.string(),
          locations.androidJar.string(), templateFolder.string()},
         {"FOLVANE_KEYSTORE_PASSWORD=" + issued.keystorePassword, "JAVAC=" + (locations.jdkBin / "javac").string(),
          "JAR=" + (locations.jdkBin / "jar").string(), "KEYTOOL=" + (locations.jdkBin / "keytool").string(),
          kJavaOptions},
         kAssembleLimit});

    issued.programName = issued.appId + "_" + RandomHex(kProgramSuffixLength);
    fs::create_directories(outputFolder);
    issued.programFile = outputFolder / (issued.programName + ".fvm");
    try {
        Run("sealing the program file",
            {{(locations.jdkBin / "java").string(), "-classpath", locations.packerJar.string(), "com.marrowfen.tool.Packer",
              templateFolder.string(), issued.appId, issued.programFile.string()},
             {kJavaOptions},
             kPackLimit});
    } catch (const IssueFailed&) {
        std::error_code ignored;  // no half-written program file may be handed out
        fs::remove(issued.programFile, ignored);
        throw;
    }
    return issued;
}
