#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

// The publisher's session cookie: HttpOnly (no page script reads it), SameSite=Strict (no other
// site's page sends it along), Secure when clients reach the service over TLS.
inline constexpr std::string_view kSessionCookie = "fvsession";
// The browser's device cookie, the same kind: a random token that tells a browser which signed in
// to an account before (its sign-ins wait for no one else's failures). Kept across sign-outs.
inline constexpr std::string_view kDeviceCookie = "fvdevice";
inline constexpr std::chrono::seconds kDeviceCookieAge = std::chrono::hours(24 * 400);  // the longest browsers keep

// The value of cookie name (kSessionCookie by default) from a Cookie header value, or nullopt.
std::optional<std::string> SessionTokenIn(std::string_view cookieHeader, std::string_view name = kSessionCookie);
// A Set-Cookie value that keeps token for maxAge; an empty token with zero age removes it.
std::string SessionCookieValue(std::string_view token, std::chrono::seconds maxAge, bool secure, std::string_view name = kSessionCookie);
