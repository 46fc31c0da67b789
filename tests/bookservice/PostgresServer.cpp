/*
 * Sets up a private PostgreSQL server for tests and takes it down again. The constructor finds the
 * programs, makes a temporary folder, runs initdb and pg_ctl, and sets connection_ last, so a
 * non-empty connection_ means a started server. NewDatabase and the destructor work through the
 * same folder and through Run, which turns a program's non-zero exit into an exception.
 */
#include "PostgresServer.h"

#include "ProcessRunner.h"

#include <pwd.h>
#include <unistd.h>

#include <stdexcept>

namespace fs = std::filesystem;

namespace {

const char* const kUser = "folvane";

std::optional<fs::path> ServerPrograms()
{
    std::error_code error;
    // With the error code, a missing folder gives an empty loop instead of an exception.
    for (const auto& version : fs::directory_iterator("/usr/lib/postgresql", error)) {
        if (fs::exists(version.path() / "bin/initdb") && fs::exists(version.path() / "bin/pg_ctl"))
            return version.path() / "bin";
    }
    return std::nullopt;
}

}

PostgresServer::PostgresServer()
{
    const std::optional<fs::path> programs = ServerPrograms();
    if (!programs) {
        reason_ = "no PostgreSQL server programs under /usr/lib/postgresql";
        return;
    }
    programs_ = *programs;
    // mkdtemp replaces the X letters in the buffer itself, so it needs a writable string.
    std::string pattern = (fs::temp_directory_path() / "folvane-pg-XXXXXX").string();
    folder_ = ::mkdtemp(pattern.data());
    // mkdtemp opens the folder to its creator alone, so nobody could not enter it without this
    // change of owner.
    if (geteuid() == 0) {
        const passwd* nobody = getpwnam("nobody");
        if (nobody == nullptr || chown(folder_.c_str(), nobody->pw_uid, nobody->pw_gid) != 0)
            throw std::runtime_error("cannot hand " + folder_.string() + " to user nobody");
    }
    const std::string data = (folder_ / "data").string();
    Run({(programs_ / "initdb").string(), "-A", "trust", "-U", kUser, "-D", data}, "initdb");
    // -w returns once the server is up, so createdb may follow at once. The text after -o is a
    // single argument with the server's own options: no TCP, and the socket in this folder.
    Run({(programs_ / "pg_ctl").string(), "-w", "-D", data, "-l", (folder_ / "server.log").string(), "-o",
         "-c listen_addresses='' -k " + folder_.string(), "start"},
        "pg_ctl start");
    // libpq takes a host that begins with a slash as a socket folder.
    connection_ = "host=" + folder_.string() + " user=" + kUser;
}

PostgresServer::~PostgresServer()
{
    if (!connection_.empty()) {
        // An immediate stop skips the orderly shutdown, as the data is deleted next. An exception
        // leaving a destructor would end the process, so it is swallowed.
        try {
            Run({(programs_ / "pg_ctl").string(), "-w", "-m", "immediate", "-D", (folder_ / "data").string(), "stop"}, "pg_ctl stop");
        } catch (const std::exception&) {
        }
    }
    if (!folder_.empty()) {
        std::error_code ignored;
        fs::remove_all(folder_, ignored);
    }
}

std::string PostgresServer::NewDatabase(const std::string& name) const
{
    Run({(programs_ / "createdb").string(), "-h", folder_.string(), "-U", kUser, name}, "createdb");
    return connection_ + " dbname=" + name;
}

// argv is a copy, so the runuser prefix can go in front; its -- keeps runuser from reading the
// program's options as its own.
void PostgresServer::Run(std::vector<std::string> argv, const std::string& step) const
{
    // The server will not run as root: as root, the programs run as nobody.
    if (geteuid() == 0)
        argv.insert(argv.begin(), {"/usr/sbin/runuser", "-u", "nobody", "--"});
    const ToolResult result = RunProcess({argv, {}, std::chrono::seconds(120)});
    if (result.exitCode != 0)
        throw std::runtime_error(step + " failed: " + result.output);
}
