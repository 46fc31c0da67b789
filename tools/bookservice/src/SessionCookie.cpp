/*
 * Finds one named cookie in a request's Cookie header and builds the Set-Cookie value that stores
 * or removes it.
 */
#include "SessionCookie.h"

std::optional<std::string> SessionTokenIn(std::string_view cookieHeader, std::string_view name)
{
    while (!cookieHeader.empty()) {
        const std::size_t end = cookieHeader.find(';');
        std::string_view pair = cookieHeader.substr(0, end);
        cookieHeader = end == std::string_view::npos ? std::string_view() : cookieHeader.substr(end + 1);
        while (!pair.empty() && pair.front() == ' ')
            pair.remove_prefix(1);
        const std::size_t equals = pair.find('=');
        // The whole name must match and the value must not be empty, so a cookie emptied on
        // removal reads as absent: "a=1; fvsession=x" gives "x", "fvsession=" gives nullopt.
        if (equals != std::string_view::npos && pair.substr(0, equals) == name && equals + 1 < pair.size())
            return std::string(pair.substr(equals + 1));
    }
    return std::nullopt;
}

std::string SessionCookieValue(std::string_view token, std::chrono::seconds maxAge, bool secure, std::string_view name)
{
    return std::string(name) + "=" + std::string(token) + "; Max-Age=" + std::to_string(maxAge.count())
        + "; Path=/; HttpOnly; SameSite=Strict" + (secure ? "; Secure" : "");
}
