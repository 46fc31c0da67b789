/*
 * Builds the exceptions that name the file or folder an operation failed on; the functions only
 * return them, and the throw is left to the caller.
 */
#include "foundation/Errors.h"

#include <cstring>

std::string SystemErrorText(int errorNumber)
{
    // Copied into a string at once, because a later strerror call may overwrite the buffer.
    return std::strerror(errorNumber);
}

FolvaneError CannotOpenFile(const std::string& path, int errorNumber)
{
    return CannotOpenFile(path, SystemErrorText(errorNumber));
}

FolvaneError CannotOpenFile(const std::string& path, const std::string& reason)
{
    return FolvaneError("Cannot open file \"" + path + "\". " + reason);
}

FolvaneError CannotCreateFile(const std::string& path, int errorNumber)
{
    return FolvaneError("Cannot create file \"" + path + "\". " + SystemErrorText(errorNumber));
}

FolvaneError CannotCreateFolder(const std::string& path)
{
    return FolvaneError("Cannot create " + path);
}
