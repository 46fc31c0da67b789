#pragma once

#include <string>
#include <string_view>
#include <vector>

// The names this service answers to. A browser page from any other name, even one that
// resolves to this machine (DNS rebinding), is neither served nor allowed to post forms.
class HostRule {
public:
    // Names as they appear in a Host header without the port: "books.example.org",
    // "127.0.0.1", "[::1]"; compared without regard to case.
    explicit HostRule(std::vector<std::string> names);

    // A Host header value, "name" or "name:port".
    bool ServesHost(std::string_view host) const;

private:
    std::vector<std::string> names_;
};

// Whether an Origin header names the very site a request was sent to: the scheme the clients
// use (https behind a TLS proxy) and the request's Host, its port included (a default port may be
// left out on either side).
bool IsSameOrigin(std::string_view origin, std::string_view scheme, std::string_view host);

// Loopback names, which a service bound to the loopback address is reached by.
std::vector<std::string> LoopbackHostNames();
