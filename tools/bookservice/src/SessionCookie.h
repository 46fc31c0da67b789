#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

// The publisher's session cookie: HttpOnly (no page script reads it), SameSite=Strict (no other
// site's page sends it along), Secure when clients reach the service over TLS.
inline constexpr std::string_view kSessionCookie = "fvsession";

// The session token from Cookie header values, or nullopt.
std::optional<std::string> SessionTokenIn(std::string_view cookieHeader);
// A Set-Cookie value that keeps token for maxAge; an empty token with zero age removes it.
std::string SessionCookieValue(std::string_view token, std::chrono::seconds maxAge, bool secure);
