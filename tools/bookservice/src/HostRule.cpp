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

bool HostRule::AcceptsOrigin(std::string_view origin) const
{
    for (std::string_view scheme : {"http://", "https://"}) {
        if (origin.substr(0, scheme.size()) == scheme)
            return ServesHost(origin.substr(scheme.size()));
    }
    return false;
}

std::vector<std::string> LoopbackHostNames()
{
    return {"localhost", "127.0.0.1", "[::1]"};
}
