#pragma once

#include <filesystem>
#include <map>
#include <stdexcept>
#include <string>

// Where the service finds the tools and parts it issues program files with.
struct IssuerLocations {
    std::filesystem::path workFolder;       // private scratch space, below the data folder
    std::filesystem::path androidJar;       // <application folder>/antools/lib/android.jar
    std::filesystem::path packerJar;        // the packer of the unpack tool
    std::filesystem::path templateSources;  // the reader app's sources and assemble-template.sh
    std::filesystem::path jdkBin;           // java, javac, jar and keytool
};

// The project's fields as the book service's form posts them: appid, appname, bookname1..10,
// author1..10, pubdate1..10 (first value of each name).
using FormFields = std::map<std::string, std::string>;

struct IssuedProgram {
    std::string appId;
    std::string programName;       // the program file is programName + ".fvm"
    std::string keystorePassword;  // made for this app and never stored by the service
    std::filesystem::path programFile;

    // The program-file reference the desktop program keeps as its project key sn.
    std::string Reference() const { return appId + "/" + programName; }
};

// The request cannot be served as it stands: field names the offending form field, shown what
// the user is told about it (the field's name, or the refused application id itself).
enum class RefusalKind { MissingField, BadAppId, NotUtf8 };
class IssueRefused : public std::runtime_error {
public:
    IssueRefused(RefusalKind kind, const std::string& field, std::string shown)
        : std::runtime_error("refused field " + field), kind(kind), shown(std::move(shown)) {}
    RefusalKind kind;
    std::string shown;
};

// A tool of the service failed; what holds the tool's own report.
class IssueFailed : public std::runtime_error {
    using std::runtime_error::runtime_error;
};

inline constexpr int kBookSlots = 10;

// Checks the fields, then assembles the reader template for the application id with a new
// keystore, seals it with the packer into outputFolder/<appid>_<random hex>.fvm, and removes
// its scratch files. Throws IssueRefused or IssueFailed.
IssuedProgram IssueProgram(const IssuerLocations& locations, const FormFields& fields,
                           const std::filesystem::path& outputFolder);

// A program-file name as the service makes them: letters, digits and underscores only.
bool IsProgramName(const std::string& name);
