/*
 * Decides from Host and Origin header text whether a request is meant for this site. Both checks
 * reduce their input through NameOf and Lower, and an authority that NameOf cannot read comes back
 * empty and is refused.
 */
#include "HostRule.h"

#include <algorithm>
#include <cctype>

namespace {

std::string Lower(std::string_view text)
{
    std::string lower(text);
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lower;
}

// "name:port" without the port; an IPv6 literal keeps its brackets.
std::string_view NameOf(std::string_view authority)
{
    // In "[::1]" the last colon has a bracket after it and so starts no port; in "[::1]:8080" it
    // does, and "[::1]" is left.
    const std::size_t colon = authority.rfind(':');
    if (colon == std::string_view::npos || authority.find(']', colon) != std::string_view::npos)
        return authority;
    const std::string_view port = authority.substr(colon + 1);
    if (!std::all_of(port.begin(), port.end(), [](unsigned char c) { return std::isdigit(c); }))
        return {};
    return authority.substr(0, colon);
}

}

HostRule::HostRule(std::vector<std::string> names)
{
    for (const std::string& name : names)
        names_.push_back(Lower(name));
}

bool HostRule::ServesHost(std::string_view host) const
{
    const std::string name = Lower(NameOf(host));
    return !name.empty() && std::find(names_.begin(), names_.end(), name) != names_.end();
}

namespace {

// "name:port" in lower case, with the scheme's default port written out.
std::string Authority(std::string_view authority, std::string_view scheme)
{
    // NameOf cuts only at the end, so a shorter result means that a port was given.
    const std::string_view name = NameOf(authority);
    const bool hasPort = name.size() != authority.size();
    return Lower(name) + ":" + (hasPort ? std::string(authority.substr(name.size() + 1)) : scheme == "https" ? "443" : "80");
}

}

bool IsSameOrigin(std::string_view origin, std::string_view scheme, std::string_view host)
{
    const std::string prefix = std::string(scheme) + "://";
    if (origin.substr(0, prefix.size()) != prefix || host.empty())
        return false;
    const std::string_view authority = origin.substr(prefix.size());
    if (NameOf(authority).empty() || NameOf(host).empty())
        return false;
    // With https, "Books.example.org" and "books.example.org:443" both become
    // "books.example.org:443" and match.
    return Authority(authority, scheme) == Authority(host, scheme);
}

std::vector<std::string> LoopbackHostNames()
{
    return {"localhost", "127.0.0.1", "[::1]"};
}
