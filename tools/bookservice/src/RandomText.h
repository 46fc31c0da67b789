#pragma once

#include <cstddef>
#include <string>

// Text from the kernel's random source: count characters of lower-case hexadecimal, or of
// ASCII letters and digits. Throws std::runtime_error when no random bytes can be had.
std::string RandomHex(std::size_t count);
std::string RandomAlphanumeric(std::size_t count);
