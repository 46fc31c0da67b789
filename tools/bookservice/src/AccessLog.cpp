/*
 * Turns one answered request into one line of text and appends it to a log. AccessLine does the
 * formatting alone and touches no shared state; Write adds the line break and puts the whole line
 * out under a mutex, so lines from several server threads do not mix. The target, a file or
 * standard output, is fixed in the constructor.
 */
#include "AccessLog.h"

#include <cstdio>
#include <ctime>
#include <iostream>
#include <stdexcept>

namespace {

std::string Printable(const std::string& text)
{
    std::string shown;
    for (unsigned char c : text) {
        // A blank counts as unprintable too, so each field stays one word for a log reader: "a b"
        // becomes a\x20b, and an empty text becomes "-".
        if (c < 0x21 || c > 0x7E || c == '"' || c == '\\') {
            char escaped[5];
            std::snprintf(escaped, sizeof escaped, "\\x%02X", c);
            shown += escaped;
        } else {
            shown += static_cast<char>(c);
        }
    }
    return shown.empty() ? "-" : shown;
}

}

std::string AccessLine(const AccessRecord& record)
{
    const std::time_t seconds = std::chrono::system_clock::to_time_t(record.time);
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    char time[40];
    std::strftime(time, sizeof time, "[%d/%b/%Y:%H:%M:%S +0000]", &utc);
    char duration[32];
    std::snprintf(duration, sizeof duration, "%.3f", std::chrono::duration<double>(record.duration).count());
    return Printable(record.client) + " - " + Printable(record.signedIn) + " " + time + " \"" + Printable(record.method) + " "
        + Printable(record.path) + " " + Printable(record.version) + "\" " + std::to_string(record.status) + " "
        + std::to_string(record.bytes) + " " + duration;
}

AccessLog::AccessLog(const std::filesystem::path& file) : toStandardOutput_(file == "-")
{
    if (!toStandardOutput_) {
        file_.open(file, std::ios::app);
        if (!file_)
            throw std::runtime_error("cannot open the access log " + file.string());
    }
}

void AccessLog::Write(const AccessRecord& record)
{
    const std::string line = AccessLine(record) + "\n";
    std::lock_guard lock(mutex_);
    std::ostream& out = toStandardOutput_ ? std::cout : file_;
    out << line << std::flush;
}
