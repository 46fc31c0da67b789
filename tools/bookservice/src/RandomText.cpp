/*
 * Draws bytes from the kernel and maps them onto an alphabet, drawing again until the text has its
 * full length.
 */
#include "RandomText.h"

#include <sys/random.h>

#include <cerrno>
#include <stdexcept>
#include <string_view>
#include <vector>

namespace {

std::vector<unsigned char> RandomBytes(std::size_t count)
{
    std::vector<unsigned char> bytes(count);
    std::size_t filled = 0;
    while (filled < count) {
        // One call may deliver fewer bytes than asked or be interrupted by a signal, so the loop
        // continues from what is filled.
        const ssize_t got = getrandom(bytes.data() + filled, count - filled, 0);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            throw std::runtime_error("no random bytes available");
        filled += static_cast<std::size_t>(got);
    }
    return bytes;
}

// Rejection sampling keeps every character of the alphabet equally likely.
std::string RandomFrom(std::string_view alphabet, std::size_t count)
{
    // For 62 characters the limit is 248: bytes 248 to 255 would favour the first eight. For 16 it
    // is 256 and no byte is dropped.
    const unsigned limit = 256 - 256 % alphabet.size();
    std::string text;
    while (text.size() < count) {
        for (unsigned char byte : RandomBytes(count - text.size())) {
            if (byte < limit && text.size() < count)
                text += alphabet[byte % alphabet.size()];
        }
    }
    return text;
}

}

std::string RandomHex(std::size_t count)
{
    return RandomFrom("0123456789abcdef", count);
}

std::string RandomAlphanumeric(std::size_t count)
{
    return RandomFrom("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789", count);
}
