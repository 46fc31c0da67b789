/*
 * Runs the service binary as a child process and talks to it over HTTP. The constructor returns
 * only after reading the port from the child's first line of output, so port_ is set before a
 * client is made. AddPublisher runs the same binary a second time on the same store, SignIn logs
 * that account in, and ClientAs sends the cookie SignIn returned. Stop ends and reaps the child
 * and resets pid_, so the destructor may call it again.
 */
#include "RunningService.h"

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <stdexcept>
#include <string>
#include <thread>

extern char** environ;

RunningService::RunningService(const std::filesystem::path& dataFolder, const std::vector<std::string>& moreArguments)
{
    int output[2];
    if (pipe(output) != 0)
        throw std::runtime_error("pipe");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, output[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, output[0]);
    storeArguments_ = {"--data", dataFolder.string()};
    // Ends one short of the last element because an option needs a value after it. Only --database
    // is carried over to the operator's commands, which have to open the same store as the
    // service.
    for (std::size_t i = 0; i + 1 < moreArguments.size(); ++i) {
        if (moreArguments[i] == "--database")
            storeArguments_.insert(storeArguments_.end(), {"--database", moreArguments[i + 1]});
    }
    std::vector<std::string> arguments = {FOLVANE_BOOKSERVICE_BINARY, "--port", "0", "--data", dataFolder.string()};
    arguments.insert(arguments.end(), moreArguments.begin(), moreArguments.end());
    std::vector<char*> argv;
    // argv points into the strings of arguments, so that vector must stay unchanged until
    // posix_spawn has returned.
    for (std::string& argument : arguments)
        argv.push_back(argument.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    const int error = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // While the parent held this write end, fgets would wait forever on a child that exits without
    // printing.
    close(output[1]);
    if (error != 0) {
        close(output[0]);
        throw std::runtime_error("cannot start " + arguments[0]);
    }
    pid_ = pid;
    // The first line names the port: "... listening on http://127.0.0.1:<port>/bookinfo.jsp".
    FILE* lines = fdopen(output[0], "r");
    char line[512] = {};
    const bool read = fgets(line, sizeof line, lines) != nullptr;
    fclose(lines);
    const std::string text = read ? line : "";
    const std::size_t colon = text.rfind(':');
    // An empty line ends up here too. Stop has to be called by hand, since the destructor does not
    // run for a constructor that throws.
    if (colon == std::string::npos) {
        Stop();
        throw std::runtime_error("the service did not start: " + text);
    }
    port_ = std::stoi(text.substr(colon + 1));
}

RunningService::~RunningService()
{
    Stop();
}

httplib::Client RunningService::Client() const
{
    httplib::Client client("127.0.0.1", port_);
    client.set_read_timeout(std::chrono::seconds(300));
    return client;
}

std::string RunningService::AddPublisher(const std::string& publisher)
{
    const std::string password = "password of " + publisher;
    std::string command = FOLVANE_BOOKSERVICE_BINARY;
    for (const std::string& argument : storeArguments_)
        command += " '" + argument + "'";
    FILE* input = popen((command + " --add-publisher " + publisher + " >/dev/null").c_str(), "w");
    if (input == nullptr)
        throw std::runtime_error("cannot run " + command);
    // The command reads the password from its standard input, so it does not appear among the
    // process arguments.
    std::fputs((password + "\n").c_str(), input);
    if (pclose(input) != 0)
        throw std::runtime_error("cannot add publisher " + publisher);
    return password;
}

std::string RunningService::SignIn(const std::string& publisher)
{
    const std::string password = AddPublisher(publisher);
    httplib::Client client = Client();
    const auto answer = client.Post("/login.jsp", httplib::Params{{"name", publisher}, {"password", password}});
    if (!answer || answer->status != 303)
        throw std::runtime_error("cannot sign in as " + publisher);
    const std::string cookie = answer->get_header_value("Set-Cookie");
    // "fvsession=ab; Max-Age=9" becomes "fvsession=ab": a Cookie header takes the pair without its
    // attributes.
    return cookie.substr(0, cookie.find(';'));
}

httplib::Client RunningService::ClientAs(const std::string& cookie) const
{
    httplib::Client client = Client();
    client.set_default_headers({{"Cookie", cookie}});
    return client;
}

long RunningService::ResidentKiB() const
{
    std::ifstream status("/proc/" + std::to_string(pid_) + "/status");
    for (std::string line; std::getline(status, line);) {
        if (line.rfind("VmRSS:", 0) == 0)
            return std::stol(line.substr(6));
    }
    return -1;
}

int RunningService::Stop()
{
    if (pid_ < 0)
        return -1;
    kill(pid_, SIGTERM);
    int status = 0;
    // 500 turns of 10 ms give the child about five seconds to end by itself before SIGKILL.
    for (int wait = 0; wait < 500; ++wait) {
        if (waitpid(pid_, &status, WNOHANG) == pid_) {
            pid_ = -1;
            // A child ended by a signal has no exit code and counts as -1.
            return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    kill(pid_, SIGKILL);
    waitpid(pid_, &status, 0);
    pid_ = -1;
    return -1;
}
