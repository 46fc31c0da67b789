#pragma once

#include "HttpServer.h"

#include <filesystem>
#include <fstream>
#include <mutex>
#include <string>

// One line per answered request in the common log format with the duration added, as log tools
// read it: client - publisher [time] "METHOD path VERSION" status bytes seconds. Paths are shown
// without their query and with anything but printable ASCII escaped, so a request cannot forge
// lines; no header, cookie or form value is written.
std::string AccessLine(const AccessRecord& record);

// Appends access lines to a file ("-" for standard output), a whole line at a time.
class AccessLog {
public:
    // Throws std::runtime_error when the file cannot be opened.
    explicit AccessLog(const std::filesystem::path& file);
    void Write(const AccessRecord& record);

private:
    std::mutex mutex_;
    std::ofstream file_;
    bool toStandardOutput_;
};
