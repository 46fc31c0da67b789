#pragma once

#include "ProgramIssuer.h"

#include <httplib.h>

#include <filesystem>
#include <mutex>
#include <string>

inline constexpr std::size_t kMaxRequestBody = 64 * 1024;

// The reference book service: bookinfo.jsp (the form), perform.jsp (issues a program file) and
// /download?file=<name> (hands it out). Everything it writes lies below its data folder.
class BookService {
public:
    BookService(IssuerLocations locations, std::filesystem::path programFolder);

    // Binds to host:port (port 0 picks a free one) and returns the port, or -1.
    int Bind(const std::string& host, int port);
    void Listen();
    void Stop();

private:
    void ShowInfo(const httplib::Request& request, httplib::Response& response);
    void Perform(const httplib::Request& request, httplib::Response& response);
    void Download(const httplib::Request& request, httplib::Response& response);

    IssuerLocations locations_;
    std::filesystem::path programFolder_;
    // javac and the key derivation fill both cores: programs are issued one at a time.
    std::mutex issuing_;
    httplib::Server server_;
};
