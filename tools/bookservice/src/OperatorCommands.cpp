/*
 * Carries out one operator command against the stores and turns the result into an exit code.
 * RunOperatorCommand checks the named owner first, then hands over to a helper or answers
 * directly; refusals go through Fail, which writes to standard error and gives 2. Results go to
 * standard output, while exported keys go into new owner-only files.
 */
#include "OperatorCommands.h"

#include "AccountStore.h"
#include "Credentials.h"
#include "ProgramStore.h"

#include <fcntl.h>
#include <termios.h>
#include <unistd.h>

#include <ctime>
#include <iostream>

namespace fs = std::filesystem;

namespace {

// One line from standard input, not echoed when it is a terminal.
std::string ReadPassword()
{
    termios saved{};
    // Piped input is read without a prompt. If the terminal settings cannot be read, it counts as
    // no terminal, so saved is restored only after it was filled.
    const bool terminal = isatty(STDIN_FILENO) && tcgetattr(STDIN_FILENO, &saved) == 0;
    if (terminal) {
        termios quiet = saved;
        quiet.c_lflag &= ~static_cast<tcflag_t>(ECHO);
        // TCSAFLUSH also discards what was typed before the prompt. The prompt goes to standard
        // error to keep it out of the results.
        tcsetattr(STDIN_FILENO, TCSAFLUSH, &quiet);
        std::cerr << "password: " << std::flush;
    }
    std::string password;
    std::getline(std::cin, password);
    if (terminal) {
        tcsetattr(STDIN_FILENO, TCSAFLUSH, &saved);
        std::cerr << std::endl;
    }
    // Input with Windows line ends leaves a carriage return that would otherwise become part of
    // the password.
    if (!password.empty() && password.back() == '\r')
        password.pop_back();
    return password;
}

std::string DateOf(std::chrono::system_clock::time_point time)
{
    const std::time_t seconds = std::chrono::system_clock::to_time_t(time);
    std::tm utc{};
    // UTC, so the listed date does not depend on the time zone of the machine.
    gmtime_r(&seconds, &utc);
    char text[16];
    std::strftime(text, sizeof text, "%Y-%m-%d", &utc);
    return text;
}

// Writes bytes into a new owner-only file.
bool WritePrivateFile(const fs::path& path, const std::string& bytes)
{
    // O_EXCL makes an existing file an error, so an earlier exported key is not overwritten.
    const int descriptor = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (descriptor < 0)
        return false;
    const bool written = write(descriptor, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size());
    // The descriptor is closed even after a short write, and an error reported by close counts as
    // a failed write.
    return close(descriptor) == 0 && written;
}

int Fail(const std::string& message)
{
    std::cerr << "folvane-bookservice: " << message << std::endl;
    return 2;
}

// Serves both AddPublisher and SetPassword, which share the name and password checks. Whether the
// name exists shows only when the store is called, after the password was read and hashed.
int SetPassword(const ServiceOptions& options, AccountStore& accounts)
{
    const std::string& name = options.subject;
    if (!IsPublisherName(name))
        return Fail("\"" + name + "\" is not a usable publisher name (1 to 64 ASCII letters, digits and . _ @ -)");
    const std::string password = ReadPassword();
    if (!IsAcceptablePassword(password))
        return Fail("the password needs " + std::to_string(kMinPasswordLength) + " to " + std::to_string(kMaxPasswordLength) + " characters");
    const std::string hash = HashPassword(password);
    if (options.command == ServiceOptions::Command::AddPublisher) {
        if (!accounts.AddPublisher(name, hash))
            return Fail("there is a publisher called " + name + ", or by a name differing only in case or width, already");
        std::cout << "publisher " << name << " added" << std::endl;
        return 0;
    }
    if (!accounts.SetPasswordHash(name, hash))
        return Fail("there is no publisher called " + name);
    std::cout << "password of " << name << " changed; its sessions ended" << std::endl;
    return 0;
}

bool IsPublisher(AccountStore& accounts, const std::string& name)
{
    return accounts.PasswordHashOf(name).has_value();
}

int ExportIds(const ServiceOptions& options, ProgramStore& store)
{
    fs::create_directories(options.output);
    // Sets the rights of a folder that already existed too, and does so before the first key is
    // written into it.
    fs::permissions(options.output, fs::perms::owner_all, fs::perm_options::replace);
    std::string passwords;
    const std::vector<StoredApp> apps = store.Apps(options.owner);
    for (const StoredApp& app : apps) {
        // The first file that cannot be made ends the export. Files written before it stay, and a
        // later run into a folder holding one of them is refused.
        if (!WritePrivateFile(options.output / (app.appId + ".keystore"), app.key.keystore))
            return Fail("cannot write " + (options.output / (app.appId + ".keystore")).string() + " (it must not exist yet)");
        passwords += app.appId + "=" + app.key.password + "\n";
    }
    if (!WritePrivateFile(options.output / "passwords.txt", passwords))
        return Fail("cannot write " + (options.output / "passwords.txt").string() + " (it must not exist yet)");
    std::cout << apps.size() << " ids of " << options.owner << " exported to " << options.output.string()
              << " (<id>.keystore, JKS, alias jggyn6194; passwords.txt)" << std::endl;
    return 0;
}

}

int RunOperatorCommand(const ServiceOptions& options, ProgramStore& store, AccountStore& accounts)
{
    using Command = ServiceOptions::Command;
    // Checked once for the commands that name an owner, so Transfer cannot give an id to a name
    // without an account. ListIds is exempt and may ask for such a name.
    if (!options.owner.empty() && options.command != Command::ListIds && !IsPublisher(accounts, options.owner))
        return Fail("there is no publisher called " + options.owner);
    switch (options.command) {
    case Command::AddPublisher:
    case Command::SetPassword:
        return SetPassword(options, accounts);
    case Command::ListIds:
        // No owner given means the ids of all owners; an id without an owner is listed with a
        // dash, which keeps the three tab-separated columns.
        for (const StoredApp& app : store.Apps(options.owner.empty() ? std::nullopt : std::optional(options.owner)))
            std::cout << app.appId << '\t' << (app.owner.empty() ? "-" : app.owner) << '\t' << DateOf(app.createdAt) << '\n';
        std::cout << std::flush;
        return 0;
    case Command::Transfer:
        if (!store.Transfer(options.subject, options.owner))
            return Fail("there is no issued id " + options.subject);
        std::cout << options.subject << " now belongs to " << options.owner << std::endl;
        return 0;
    case Command::ExportIds:
        return ExportIds(options, store);
    // Named one by one instead of under default, so that a compiler that checks enum switches can
    // point out a newly added command.
    case Command::Serve:
    case Command::Issue:
    case Command::NewServiceKey:
    case Command::AcceptStore:
        break;
    }
    return Fail("not an operator command");
}
