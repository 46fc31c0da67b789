#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

// A throw-away PostgreSQL server from the system's packages, listening only on a Unix socket in
// its own temporary folder. Run as user nobody when the test runs as root (the server refuses
// to run as root). Available() is false, with the reason, when the server programs are absent.
class PostgresServer {
public:
    PostgresServer();
    ~PostgresServer();
    PostgresServer(const PostgresServer&) = delete;
    PostgresServer& operator=(const PostgresServer&) = delete;

    bool Available() const { return !connection_.empty(); }
    const std::string& Unavailable() const { return reason_; }
    // A libpq connection string for a new empty database on this server.
    std::string NewDatabase(const std::string& name) const;

private:
    void Run(std::vector<std::string> argv, const std::string& step) const;

    std::filesystem::path programs_;
    std::filesystem::path folder_;
    std::string connection_;
    std::string reason_;
};
