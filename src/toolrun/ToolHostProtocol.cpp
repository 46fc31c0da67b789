/*
 * Encodes requests to the tool host and cuts its byte stream back into replies. Feed only collects
 * bytes; Next takes one complete reply from the front of the buffer, so a caller repeats it until
 * it returns nothing. A malformed head sets the garbled state, which is never left again.
 */
#include "toolrun/ToolHostProtocol.h"

#include <charconv>
#include <vector>

namespace {
// The length goes first so that an item may be empty or hold line breaks: "abc" becomes 3, a line
// break, then abc.
void AppendItem(std::string& request, const std::string& item)
{
    request += std::to_string(item.size());
    request += '\n';
    request += item;
}

// A reply's head line can never be long; a longer one means the stream is not the host's.
constexpr std::size_t kLongestHead = 64;
// Above this a length is no step output the host keeps (it keeps a tail of 64 KiB).
constexpr long long kLongestText = 16LL << 20;

std::vector<std::string> Words(const std::string& line)
{
    // Two blanks in a row yield an empty word, and so does an empty line, so a badly spaced head
    // fails the word counts in Next.
    std::vector<std::string> words;
    std::size_t start = 0;
    while (start <= line.size()) {
        const std::size_t blank = line.find(' ', start);
        const std::size_t end = blank == std::string::npos ? line.size() : blank;
        words.push_back(line.substr(start, end - start));
        start = end + 1;
    }
    return words;
}

std::optional<long long> Number(const std::string& word)
{
    long long value = 0;
    const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
    // The whole word must be a number: "12x" and overflowing values are refused. A minus sign is
    // accepted, so callers check the range.
    if (word.empty() || error != std::errc() || end != word.data() + word.size())
        return std::nullopt;
    return value;
}
}

std::string EncodeHostRequest(const ToolCommand& command)
{
    // The program is not counted: two arguments and one variable give "run 2 1", followed by four
    // items.
    std::string request = "run " + std::to_string(command.arguments.size()) + " " +
                          std::to_string(command.environment.size()) + "\n";
    AppendItem(request, command.program);
    for (const std::string& argument : command.arguments)
        AppendItem(request, argument);
    for (const std::string& entry : command.environment)
        AppendItem(request, entry);
    return request;
}

void HostReplyReader::Feed(const char* bytes, std::size_t count)
{
    pending_.append(bytes, count);
}

std::optional<HostReply> HostReplyReader::Next()
{
    if (garbled_)
        return std::nullopt;
    const std::size_t lineEnd = pending_.find('\n');
    if (lineEnd == std::string::npos) {
        // Without a line break the head may still be on its way, unless more than 64 bytes are
        // already waiting.
        garbled_ = pending_.size() > kLongestHead;
        return std::nullopt;
    }
    const std::vector<std::string> words = Words(pending_.substr(0, lineEnd));
    HostReply reply;
    // Zero suits "ready", which has no text; an empty optional marks a bad head for the check
    // below.
    std::optional<long long> length = 0;
    if (words == std::vector<std::string>{"ready"}) {
        reply.kind = HostReply::Kind::Ready;
    } else if (words.size() == 3 && words[0] == "exit") {
        reply.kind = HostReply::Kind::Exited;
        const std::optional<long long> code = Number(words[1]);
        length = Number(words[2]);
        if (!code || *code < 0 || *code > 255)
            length = std::nullopt;
        else
            reply.exitCode = static_cast<int>(*code);
    } else if (words.size() == 2 && words[0] == "cannot") {
        reply.kind = HostReply::Kind::Cannot;
        length = Number(words[1]);
    } else {
        length = std::nullopt;
    }
    if (!length || *length < 0 || *length > kLongestText) {
        garbled_ = true;
        return std::nullopt;
    }
    const std::size_t textStart = lineEnd + 1;
    // The text is still incomplete, so the buffer is left whole and the next call parses the same
    // head again.
    if (pending_.size() - textStart < static_cast<std::size_t>(*length))
        return std::nullopt;
    reply.text = pending_.substr(textStart, static_cast<std::size_t>(*length));
    // Removes head and text together: for "exit 0 2", a line break and "okready", textStart is 9,
    // so 11 bytes go and "ready" stays for the next call.
    pending_.erase(0, textStart + static_cast<std::size_t>(*length));
    return reply;
}
