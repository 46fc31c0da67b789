/*
 * Turns the command line into a ServiceOptions value and works out where the service's tools lie.
 * Parsing goes in layers: built-in defaults first, then the parts of an installed copy, then the
 * arguments, and last the defaults and checks that depend on several options at once. Bad input
 * ends in std::invalid_argument with a message for the user. LocationsOf then derives the issuer's
 * paths from the finished options, and MissingParts reports which of those paths do not exist.
 */
#include "ServiceOptions.h"

#include <algorithm>
#include <cstdlib>
#include <thread>
#include <stdexcept>

namespace fs = std::filesystem;

// Defaults and option names are repeated here by hand, so a change in the parser or in a default
// value needs the same change in this text.
const char* const kServiceUsage =
    "usage: folvane-bookservice [options]                 serve the book pages\n"
    "       folvane-bookservice --issue APPID --app-name NAME [--field KEY=VALUE]... [--owner NAME] --out DIR [options]\n"
    "                                                     issue one program file into DIR and print\n"
    "                                                     sn=, program_file= and keystore_password=;\n"
    "                                                     a new id goes to --owner, else stays the operator's\n"
    "publishers and their ids (the operator's commands; passwords are read from standard input):\n"
    "       folvane-bookservice --add-publisher NAME      make a publisher account\n"
    "       folvane-bookservice --set-password NAME       give an account a new password (ends its sessions)\n"
    "       folvane-bookservice --list-ids [--owner NAME] the issued ids, their owners and first issue dates\n"
    "       folvane-bookservice --transfer APPID --owner NAME     give an id to another publisher\n"
    "       folvane-bookservice --export-ids DIR --owner NAME     write the owner's keystores and passwords into DIR\n"
    "       folvane-bookservice --accept-store            serve the store as it is now, though it is not the one\n"
    "                                                     this data folder recorded (only after a deliberate fresh start)\n"
    "accounts:\n"
    "  --open-signup       anyone may make a publisher account on signup.jsp (default: the operator makes them)\n"
    "  --behind-https      clients reach the service over https through a proxy: session cookies are\n"
    "                      marked Secure and forms must come from https pages\n"
    "  --trusted-proxy ADDR  requests from ADDR (the proxy) name their client in X-Forwarded-For, which\n"
    "                      the sign-in and issue limits count by\n"
    "  --access-log FILE   one line per request (common log format and seconds taken); - for standard output\n"
    "where and what:\n"
    "  --address ADDR      address to listen on (default 127.0.0.1; behind a proxy keep it so)\n"
    "  --port N            port to listen on (default 47380; 0 picks a free one and prints it)\n"
    "  --host-name NAME    a name the pages are reached by, besides localhost, 127.0.0.1 and [::1]\n"
    "                      (repeatable); requests and form origins naming others are refused\n"
    "  --data DIR          the service's own folder, owner-only (default $XDG_DATA_HOME/folvane-bookservice):\n"
    "                      bookservice.sqlite (the store, with every application's signing key) and work/\n"
    "  --database URL      keep the store in PostgreSQL instead (postgres://user@host/db or a libpq\n"
    "                      connection string; put the password in ~/.pgpass, not in the URL)\n"
    "  --key-file FILE     the service key (owner-only) that seals new keys in the store; without it\n"
    "                      FOLVANE_BOOKSERVICE_KEY, else keys are stored unsealed. Keep it apart from the\n"
    "                      store and its backups: without it no sealed key can be read\n"
    "       folvane-bookservice --new-service-key FILE    write a new random service key into FILE\n"
    "limits:\n"
    "  --connections N     connections at once (default 128); request line and headers 32 KiB,\n"
    "                      form bodies 64 KiB with Content-Length (no chunked bodies)\n"
    "  --request-seconds N time a client has to send its whole request (default 10; one second\n"
    "                      while connections run short)\n"
    "  --connections-per-client N  connections from one address at once (default 16, none with\n"
    "                      --trusted-proxy; 0: no limit)\n"
    "  --workers N         issues at once (default: the number of processors)\n"
    "  --queue N           issue requests waiting at most, those joining a running issue included\n"
    "                      (default 4 per worker, at most three quarters of --connections); then a busy page\n"
    "  --issues-per-client N  issue requests one client address may have waiting (default 2)\n"
    "  --new-ids-per-day N new application ids one publisher may get a day (default 10)\n"
    "  --issues-per-hour N program files one publisher may be issued an hour (default 60)\n"
    "  --disk-per-account MIB  MiB of program files and keys one publisher may hold (default 512)\n"
    "  --keep-days N       days an issued program file stays downloadable (default 30)\n"
    "  --keep-programs N   program files kept at most, the newest (default 1000)\n"
    "tools (an installed service finds them beside itself, a built one in the build tree and checkout):\n"
    "  --app-dir DIR       the Folvane application folder holding antools/lib/android.jar\n"
    "  --packer-jar JAR    the program-file packer (fvmpacker.jar)\n"
    "  --template DIR      the reader app template sources (tools/reader-template)\n"
    "  --jdk DIR           the JDK folder whose bin/ holds java, javac, jar and keytool\n"
    "  --field KEY=VALUE   a project field for --issue: bookname1..10, author1..10, pubdate1..10\n";

namespace {

// A relative XDG_DATA_HOME is ignored, as the XDG base directory rules ask. Without HOME the
// folder ends up below the current directory.
fs::path DefaultDataFolder()
{
    const char* dataHome = std::getenv("XDG_DATA_HOME");
    if (dataHome != nullptr && fs::path(dataHome).is_absolute())
        return fs::path(dataHome) / "folvane-bookservice";
    const char* home = std::getenv("HOME");
    return fs::path(home != nullptr ? home : ".") / ".local/share/folvane-bookservice";
}

// scripts/install.sh installs the service with its parts beside it, the reader template among them,
// and the program's tools one folder up: such a copy needs neither the build tree nor the checkout.
void UseInstalledParts(ServiceOptions& options)
{
    // The error code overloads keep a missing /proc or an unreadable folder from throwing; the
    // defaults set before the call then simply stay.
    std::error_code error;
    const fs::path here = fs::read_symlink("/proc/self/exe", error).parent_path();
    // The template's script serves as the mark of an installed copy. Without it nothing is
    // changed, so a service run from the build tree keeps its built-in paths.
    if (error || !fs::exists(here / "reader-template/assemble-template.sh", error))
        return;
    // The application folder is the parent: a service in /opt/x/service takes /opt/x, and
    // LocationsOf looks for antools/lib/android.jar below that. The JDK folder is not touched
    // here, as it is not among the installed parts.
    options.appDir = here.parent_path();
    options.packerJar = here / "fvmpacker.jar";
    options.renamerJar = here / "templaterenamer.jar";
    options.templateSources = here / "reader-template";
}

// Accepts text only when the whole of it was read as a number within the range, both ends
// included. The range appears in the message, so callers need no check of their own.
int ParseNumber(const std::string& option, const std::string& text, int smallest, int largest)
{
    std::size_t used = 0;
    // The starting value matters for empty text: nothing is read and used equals the size of 0, so
    // only -1 lying below smallest refuses it. Callers must therefore keep smallest at 0 or more.
    int number = -1;
    try {
        number = std::stoi(text, &used);
    } catch (const std::exception&) {
        // Text that is no number, or one too large for int, ends here; a used count of 0 then
        // differs from the size of any text that is not empty. Trailing characters are caught the
        // same way: "80x" uses 2 of 3.
        used = 0;
    }
    // One message covers malformed and out-of-range numbers alike, quoting the text as the user
    // typed it.
    if (used != text.size() || number < smallest || number > largest)
        throw std::invalid_argument(option + " needs a number from " + std::to_string(smallest) + " to "
                                    + std::to_string(largest) + ", not \"" + text + "\"");
    return number;
}

}

ServiceOptions ParseServiceOptions(const std::vector<std::string>& arguments)
{
    ServiceOptions options;
    // These defaults have to be set before the loop, since each option simply overwrites its
    // field.
    options.dataFolder = DefaultDataFolder();
    options.appDir = FOLVANE_DEFAULT_APP_DIR;
    options.packerJar = FOLVANE_DEFAULT_PACKER_JAR;
    options.renamerJar = FOLVANE_DEFAULT_RENAMER_JAR;
    options.templateSources = FOLVANE_DEFAULT_TEMPLATE_DIR;
    options.jdkBin = FOLVANE_DEFAULT_JDK_BIN;
    // Comes after the built-in paths, which it replaces, and before the arguments, so that
    // --app-dir, --packer-jar and --template still win over an installed copy.
    UseInstalledParts(options);
    // hardware_concurrency may return 0 when the number of processors is unknown; at least one
    // worker is kept.
    options.limits.workers = std::max(1u, std::thread::hardware_concurrency());
    // Zero is a valid value for both options, so the number alone cannot tell "not given" from
    // "given as 0". These flags record it for the defaults worked out after the loop.
    bool queueGiven = false;
    bool perClientGiven = false;
    // Serve stands for no command chosen yet, so a second command is refused, even when it repeats
    // the first.
    const auto setCommand = [&](ServiceOptions::Command command, const std::string& subject) {
        if (options.command != ServiceOptions::Command::Serve)
            throw std::invalid_argument("give one command at a time");
        options.command = command;
        options.subject = subject;
    };
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& name = arguments[i];
        if (name == "--help" || name == "-h") {
            // Parsing goes on after the help option, so a later faulty argument still throws and
            // the caller does not get to see the flag.
            options.help = true;
            continue;
        }
        // Options without a value must be handled before the next argument is fetched. Otherwise
        // "--list-ids --owner ann" would take "--owner" as the value of --list-ids.
        if (name == "--open-signup" || name == "--behind-https" || name == "--list-ids" || name == "--accept-store") {
            if (name == "--open-signup")
                options.access.openSignUp = true;
            else if (name == "--behind-https")
                options.access.behindHttps = true;
            else if (name == "--accept-store")
                setCommand(ServiceOptions::Command::AcceptStore, "");
            else
                setCommand(ServiceOptions::Command::ListIds, "");
            continue;
        }
        // Reached with the last argument when it is not one of the options above. A leading "--"
        // suggests a forgotten value; anything else is reported as an unknown argument.
        if (i + 1 >= arguments.size())
            throw std::invalid_argument(name.rfind("--", 0) == 0 ? name + " needs a value" : "unknown argument " + name);
        // Moves the index past the value, so the loop does not read it as an option. The value is
        // taken as it stands, even when it begins with "--".
        const std::string& value = arguments[++i];
        // Some options change unit on the way in: --keep-days 30 is stored as 720 hours and
        // --disk-per-account 512 as 536,870,912 bytes. The MiB figure is widened to 64 bits before
        // the shift, because its largest value, 1 << 24, becomes 2^44 bytes.
        if (name == "--port")
            options.port = ParseNumber(name, value, 0, 65535);
        else if (name == "--address")
            options.address = value;
        else if (name == "--host-name")
            options.hostNames.push_back(value);
        else if (name == "--database")
            options.database = value;
        else if (name == "--connections")
            options.limits.http.connections = ParseNumber(name, value, 1, 100000);
        else if (name == "--request-seconds")
            options.limits.http.requestTime = std::chrono::seconds(ParseNumber(name, value, 1, 3600));
        else if (name == "--workers")
            options.limits.workers = ParseNumber(name, value, 1, 256);
        else if (name == "--queue") {
            options.limits.queueCapacity = ParseNumber(name, value, 0, 100000);
            // Keeps an explicit --queue, 0 included, from being replaced by the default that
            // follows the number of workers.
            queueGiven = true;
        } else if (name == "--keep-days")
            options.retention.age = std::chrono::hours(24 * ParseNumber(name, value, 1, 36500));
        else if (name == "--new-ids-per-day")
            options.quotas.newIdsPerDay = ParseNumber(name, value, 0, 1000000);
        else if (name == "--issues-per-hour")
            options.quotas.issuesPerHour = ParseNumber(name, value, 0, 1000000);
        else if (name == "--disk-per-account")
            options.quotas.diskBytes = std::int64_t(ParseNumber(name, value, 0, 1 << 24)) << 20;
        else if (name == "--keep-programs")
            options.retention.count = ParseNumber(name, value, 1, 10000000);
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
        else if (name == "--connections-per-client") {
            options.limits.http.connectionsPerClient = ParseNumber(name, value, 0, 100000);
            // Lets an explicit limit stand when --trusted-proxy is given too, whichever of the two
            // comes first.
            perClientGiven = true;
        }
        else if (name == "--issues-per-client")
            options.limits.issuesPerClient = ParseNumber(name, value, 1, 100000);
        else if (name == "--trusted-proxy")
            options.access.trustedProxy = value;
        else if (name == "--access-log")
            options.accessLog = value;
        else if (name == "--issue")
            setCommand(ServiceOptions::Command::Issue, value);
        else if (name == "--add-publisher")
            setCommand(ServiceOptions::Command::AddPublisher, value);
        else if (name == "--set-password")
            setCommand(ServiceOptions::Command::SetPassword, value);
        else if (name == "--transfer")
            setCommand(ServiceOptions::Command::Transfer, value);
        else if (name == "--key-file")
            options.keyFile = value;
        else if (name == "--new-service-key") {
            // The path goes into output, not into the subject. --out writes the same field, so
            // when both are given the later one counts.
            setCommand(ServiceOptions::Command::NewServiceKey, "");
            options.output = value;
        } else if (name == "--export-ids") {
            setCommand(ServiceOptions::Command::ExportIds, "");
            options.output = value;
        } else if (name == "--owner")
            options.owner = value;
        else if (name == "--app-name")
            options.issueFields["appname"] = value;
        else if (name == "--out")
            options.output = value;
        else if (name == "--field") {
            // Splits at the first equals sign, so the value may contain more of them:
            // "bookname1=A=B" gives the key bookname1 and the text "A=B". An empty value is
            // accepted, an empty key is not.
            const std::size_t equals = value.find('=');
            if (equals == std::string::npos || equals == 0)
                throw std::invalid_argument("--field needs KEY=VALUE, not \"" + value + "\"");
            // A repeated key replaces the earlier text, and --field appname=... writes the same
            // entry as --app-name. Whether the names and texts make a usable issue is not checked
            // here.
            options.issueFields[value.substr(0, equals)] = value.substr(equals + 1);
        } else {
            throw std::invalid_argument("unknown option " + name);
        }
    }
    // Computed after the loop so that --workers counts wherever it stands on the line; 8 workers
    // give a queue of 32.
    if (!queueGiven)
        options.limits.queueCapacity = 4 * options.limits.workers;
    // Behind a proxy every connection comes from the proxy: it limits connections per client.
    if (!perClientGiven && !options.access.trustedProxy.empty())
        options.limits.http.connectionsPerClient = 0;
    using Command = ServiceOptions::Command;
    // The id given to --issue is written last and so replaces any appid set through --field. The
    // fields thus carry the same id as the subject.
    if (options.command == Command::Issue) {
        options.issueFields["appid"] = options.subject;
        if (options.output.empty())
            throw std::invalid_argument("--issue needs --out DIR");
    }
    // Checked once all arguments are read, because --owner may come before or after the command.
    // For --issue and --list-ids the owner stays optional.
    if ((options.command == Command::Transfer || options.command == Command::ExportIds) && options.owner.empty())
        throw std::invalid_argument("--transfer and --export-ids need --owner NAME");
    return options;
}

// The values are matched to the fields of IssuerLocations by position. All six are paths, so the
// compiler would not notice two that were swapped; keep the order equal to the declaration.
IssuerLocations LocationsOf(const ServiceOptions& options)
{
    return {options.dataFolder / "work", options.appDir / "antools/lib/android.jar", options.packerJar,
            options.renamerJar, options.templateSources, options.jdkBin};
}

// Gathers every missing part instead of stopping at the first, so the operator can mend them all
// in one go. An empty result means that each listed path exists, not that the tools run.
std::vector<std::string> MissingParts(const IssuerLocations& locations)
{
    // Each path is paired with the remedy shown to the user. The renamer's entry names only a
    // build target, since the parser has no option that sets its path.
    const std::pair<fs::path, const char*> needed[] = {
        {locations.androidJar, "build the antools target, or pass --app-dir"},
        {locations.packerJar, "build the fvmpacker target, or pass --packer-jar"},
        {locations.renamerJar, "build the templaterenamer target"},
        {locations.templateSources / "assemble-template.sh", "pass --template <source tree>/tools/reader-template"},
        {locations.jdkBin / "java", "pass --jdk with a JDK 17 folder"},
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
