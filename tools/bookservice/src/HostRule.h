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
    // An Origin header value, "http://name[:port]" or "https://name[:port]".
    bool AcceptsOrigin(std::string_view origin) const;

private:
    std::vector<std::string> names_;
};

// Loopback names, which a service bound to the loopback address is reached by.
std::vector<std::string> LoopbackHostNames();
