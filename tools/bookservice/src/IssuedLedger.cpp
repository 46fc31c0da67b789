/*
 * Keeps application ids in an append-only text file and answers questions about them by scanning
 * it from the start. Both queries hand AnyLine a predicate, and Record asks Contains first, so an
 * id recorded twice in turn adds no second line. Nothing but the path is held between calls.
 */
#include "IssuedLedger.h"

#include <fcntl.h>
#include <unistd.h>

#include <fstream>
#include <stdexcept>

IssuedLedger::IssuedLedger(std::filesystem::path file) : file_(std::move(file))
{
}

bool IssuedLedger::Contains(const std::string& appId) const
{
    return AnyLine([&appId](const std::string& line) { return line == appId; });
}

bool IssuedLedger::ContainsOther(const std::string& appId, const std::function<bool(const std::string&)>& alike) const
{
    return AnyLine([&](const std::string& line) { return line != appId && alike(line); });
}

bool IssuedLedger::AnyLine(const std::function<bool(const std::string&)>& matches) const
{
    // Read afresh: a command-line issue beside the service appends to the same file.
    std::ifstream in(file_);
    // A file that does not exist yet gives no lines, so nothing matches and the first Record
    // creates it.
    for (std::string line; std::getline(in, line);) {
        if (matches(line))
            return true;
    }
    return false;
}

void IssuedLedger::Record(const std::string& appId)
{
    if (Contains(appId))
        return;
    const int descriptor = open(file_.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0600);
    if (descriptor < 0)
        throw std::runtime_error("cannot open " + file_.string());
    const std::string line = appId + "\n";
    // One write of a short line with O_APPEND: lines of several processes never interleave.
    const bool written = write(descriptor, line.data(), line.size()) == static_cast<ssize_t>(line.size());
    // A short write skips the fsync and ends in the exception below, after the descriptor is
    // closed.
    const bool durable = written && fsync(descriptor) == 0;
    close(descriptor);
    if (!durable)
        throw std::runtime_error("cannot record " + appId + " in " + file_.string());
}
