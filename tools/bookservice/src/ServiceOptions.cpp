#include "ServiceOptions.h"

#include <cstdlib>
#include <stdexcept>

namespace fs = std::filesystem;

const char* const kServiceUsage =
    "usage: folvane-bookservice [options]                 serve on 127.0.0.1\n"
    "       folvane-bookservice --issue APPID --app-name NAME [--field KEY=VALUE]... --out DIR [options]\n"
    "                                                     issue one program file into DIR and print\n"
    "                                                     sn=, program_file= and keystore_password=\n"
    "options:\n"
    "  --port N          port to listen on (default 47380; 0 picks a free one and prints it)\n"
    "  --data DIR        the service's own folder (default $XDG_DATA_HOME/folvane-bookservice)\n"
    "  --app-dir DIR     the Folvane application folder holding antools/lib/android.jar\n"
    "  --packer-jar JAR  the program-file packer (fvmpacker.jar)\n"
    "  --template DIR    the reader app template sources (tools/reader-template)\n"
    "  --jdk DIR         the JDK folder whose bin/ holds java, javac, jar and keytool\n"
    "  --field KEY=VALUE a project field for --issue: bookname1..10, author1..10, pubdate1..10\n";

namespace {

fs::path DefaultDataFolder()
{
    const char* dataHome = std::getenv("XDG_DATA_HOME");
    if (dataHome != nullptr && fs::path(dataHome).is_absolute())
        return fs::path(dataHome) / "folvane-bookservice";
    const char* home = std::getenv("HOME");
    return fs::path(home != nullptr ? home : ".") / ".local/share/folvane-bookservice";
}

int ParsePort(const std::string& text)
{
    std::size_t used = 0;
    int port = -1;
    try {
        port = std::stoi(text, &used);
    } catch (const std::exception&) {
        used = 0;
    }
    if (used != text.size() || port < 0 || port > 65535)
        throw std::invalid_argument("--port needs a number from 0 to 65535, not \"" + text + "\"");
    return port;
}

}

ServiceOptions ParseServiceOptions(const std::vector<std::string>& arguments)
{
    ServiceOptions options;
    options.dataFolder = DefaultDataFolder();
    options.appDir = FOLVANE_DEFAULT_APP_DIR;
    options.packerJar = FOLVANE_DEFAULT_PACKER_JAR;
    options.templateSources = FOLVANE_DEFAULT_TEMPLATE_DIR;
    options.jdkBin = FOLVANE_DEFAULT_JDK_BIN;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& name = arguments[i];
        if (name == "--help" || name == "-h") {
            options.help = true;
            continue;
        }
        if (i + 1 >= arguments.size())
            throw std::invalid_argument(name.rfind("--", 0) == 0 ? name + " needs a value" : "unknown argument " + name);
        const std::string& value = arguments[++i];
        if (name == "--port")
            options.port = ParsePort(value);
        else if (name == "--data")
            options.dataFolder = value;
        else if (name == "--app-dir")
            options.appDir = value;
        else if (name == "--packer-jar")
            options.packerJar = value;
        else if (name == "--template")
            options.templateSources = value;
        else if (name == "--jdk")
            options.jdkBin = fs::path(value) / "bin";
        else if (name == "--issue")
            options.issueAppId = value;
        else if (name == "--app-name")
            options.issueFields["appname"] = value;
        else if (name == "--out")
            options.issueOutput = value;
        else if (name == "--field") {
            const std::size_t equals = value.find('=');
            if (equals == std::string::npos || equals == 0)
                throw std::invalid_argument("--field needs KEY=VALUE, not \"" + value + "\"");
            options.issueFields[value.substr(0, equals)] = value.substr(equals + 1);
        } else {
            throw std::invalid_argument("unknown option " + name);
        }
    }
    if (options.issueAppId) {
        options.issueFields["appid"] = *options.issueAppId;
        if (options.issueOutput.empty())
            throw std::invalid_argument("--issue needs --out DIR");
    }
    return options;
}

IssuerLocations LocationsOf(const ServiceOptions& options)
{
    return {options.dataFolder / "work", options.appDir / "antools/lib/android.jar", options.packerJar,
            options.templateSources, options.jdkBin};
}

std::vector<std::string> MissingParts(const IssuerLocations& locations)
{
    const std::pair<fs::path, const char*> needed[] = {
        {locations.androidJar, "build the antools target, or pass --app-dir"},
        {locations.packerJar, "build the fvmpacker target, or pass --packer-jar"},
        {locations.templateSources / "assemble-template.sh", "pass --template <source tree>/tools/reader-template"},
        {locations.jdkBin / "javac", "pass --jdk with a JDK 17 folder"},
        {locations.jdkBin / "keytool", "pass --jdk with a JDK 17 folder"},
    };
    std::vector<std::string> missing;
    for (const auto& [path, hint] : needed) {
        if (!fs::exists(path))
            missing.push_back(path.string() + " is missing: " + hint);
    }
    return missing;
}
