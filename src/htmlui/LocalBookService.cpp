/*
 * Works out whether a link leads to the book service on this computer and how that service is
 * started. The link and the links of the installed pages are reduced to host and port, and a
 * launch is described only when they agree on a loopback address. Nothing is started here: the
 * caller runs the result, or shows it through CommandText.
 */
#include "htmlui/LocalBookService.h"

#include "htmlui/PageSource.h"
#include "foundation/FileTests.h"
#include "foundation/KeyValueList.h"
#include "foundation/Text.h"
#include "foundation/UserFolders.h"

#include <cctype>
#include <charconv>

namespace {

struct Address {
    std::string host;
    int port = 80;
    bool operator==(const Address&) const = default;
};

// The host and port of an http:// link; nothing for any other.
std::optional<Address> AddressOf(const std::string& link)
{
    const std::string scheme = "http://";
    // The piece compared is as long as the scheme, so containing it means equalling it, in any
    // case.
    if (link.size() <= scheme.size() || !ContainsNoCase(link.substr(0, scheme.size()), scheme))
        return std::nullopt;
    const std::string authority = link.substr(scheme.size(), link.find_first_of("/?#", scheme.size()) - scheme.size());
    if (authority.find('@') != std::string::npos)
        return std::nullopt;
    const std::size_t colon = authority.rfind(':');
    // A colon with "]" after it belongs to an IPv6 host: "[::1]" has no port, while "[::1]:8080"
    // splits at its last colon.
    const bool hasPort = colon != std::string::npos && authority.find(']', colon) == std::string::npos;
    Address address{hasPort ? authority.substr(0, colon) : authority};
    if (hasPort) {
        const std::string digits = authority.substr(colon + 1);
        const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), address.port);
        // The number must use up all the digits text, so "80a" and a bare "localhost:" are
        // refused.
        if (digits.empty() || error != std::errc() || end != digits.data() + digits.size() || address.port <= 0 || address.port > 65535)
            return std::nullopt;
    }
    for (char& c : address.host)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return address;
}

bool IsLoopback(const std::string& host)
{
    return host == "127.0.0.1" || host == "localhost" || host == "[::1]";
}

// A word as the shell reads it back unchanged.
std::string ShellQuoted(const std::string& word)
{
    if (!word.empty() && word.find_first_not_of("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789/._-+=:,") == std::string::npos)
        return word;
    // A single quote cannot stand inside single quotes, so it closes them, adds an escaped quote
    // and reopens them: it's becomes 'it'\''s'. An empty word becomes ''.
    return "'" + ReplaceAll(word, "'", "'\\''") + "'";
}

}

std::string LocalServiceLaunch::CommandText() const
{
    if (!systemdUnit.empty())
        return "systemctl --user start " + ShellQuoted(systemdUnit);
    std::string text = ShellQuoted(program);
    for (const std::string& argument : arguments)
        text += " " + ShellQuoted(argument);
    return text;
}

std::optional<LocalServiceLaunch> LocalServiceLaunchFor(const std::string& appDir, const std::string& link)
{
    const auto address = AddressOf(link);
    // appDir is joined to the program's relative path as it stands, so it must end with a slash.
    if (!address || !IsLoopback(address->host) || !IsInstalledCopy(appDir) || !IsExistingFile(appDir + kLocalServiceProgram))
        return std::nullopt;
    bool configured = false;
    // An installed link without a valid address gives an empty optional, which cannot equal the
    // one held here.
    for (const std::string& installed : InstalledBookServiceLinks(appDir))
        configured = configured || AddressOf(installed) == address;
    if (!configured)
        return std::nullopt;
    KeyValueList mark;
    mark.LoadFromFile(appDir + kInstallMark);
    LocalServiceLaunch launch{address->host, address->port, appDir + kLocalServiceProgram,
                              {"--port", std::to_string(address->port), "--open-signup"}, mark.GetValue("bookservice_unit")};
    // The option takes the bare address, without the brackets a link needs.
    if (address->host == "[::1]")
        launch.arguments.insert(launch.arguments.begin(), {"--address", "::1"});
    return launch;
}
