/*
 * Wraps std::filesystem calls in their error_code overloads, so that a failure gives false or no
 * change instead of an exception.
 */
#include "build/QuietFileOps.h"

#include <filesystem>

namespace fs = std::filesystem;

bool IsExistingFile(const std::string& path)
{
    std::error_code error;
    return fs::is_regular_file(path, error);
}

bool IsExistingFolder(const std::string& path)
{
    std::error_code error;
    return fs::is_directory(path, error);
}

bool PathExists(const std::string& path)
{
    std::error_code error;
    return fs::exists(path, error);
}

void RemoveFileQuietly(const std::string& path)
{
    std::error_code ignored;
    fs::remove(path, ignored);
}

void CopyFileOver(const std::string& from, const std::string& to)
{
    std::error_code ignored;
    fs::copy_file(from, to, fs::copy_options::overwrite_existing, ignored);
}

void MoveFileOver(const std::string& from, const std::string& to)
{
    std::error_code ignored;
    // A rename replaces an existing file at `to`, but does not work across file systems; there
    // `from` stays where it is.
    fs::rename(from, to, ignored);
}
