/*
 * Wraps the std::filesystem calls in their error_code forms, which report failure without
 * throwing, and drops the code; a caller that needs the outcome must look at the files.
 */
#include "packaging/QuietFileOps.h"

#include <filesystem>

namespace fs = std::filesystem;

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
    fs::rename(from, to, ignored);
}
