#include "packaging/JarClassPath.h"

#include "packaging/PackageEntries.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <optional>
#include <sstream>

namespace {
// A manifest is a few lines; anything far bigger is not one a converter would carry.
constexpr std::size_t kMostManifestBytes = 1 << 20;

bool IsClassPathHeader(const std::string& line)
{
    static const std::string kHeader = "class-path:";
    return line.size() >= kHeader.size() &&
           std::equal(kHeader.begin(), kHeader.end(), line.begin(),
                      [](char header, char actual) { return header == std::tolower(static_cast<unsigned char>(actual)); });
}

// The main section's Class-Path value, its continuation lines (which begin with one space) joined.
std::string ClassPathValue(const std::string& manifest)
{
    std::istringstream lines(manifest);
    std::string line;
    std::string value;
    bool inClassPath = false;
    while (std::getline(lines, line)) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (line.empty())
            break;  // the end of the main section
        if (line.front() == ' ') {
            if (inClassPath)
                value += line.substr(1);
            continue;
        }
        inClassPath = IsClassPathHeader(line);
        if (inClassPath)
            value = line.substr(line.find(':') + 1);
    }
    return value;
}
}

std::vector<std::string> JarClassPath(const std::string& jar)
{
    const std::optional<std::string> manifest = PackageEntryBytes(jar, "META-INF/MANIFEST.MF", kMostManifestBytes);
    if (!manifest)
        return {};
    const std::filesystem::path folder = std::filesystem::path(jar).parent_path();
    std::vector<std::string> files;
    std::istringstream names(ClassPathValue(*manifest));
    for (std::string name; names >> name;)
        files.push_back(name.front() == '/' ? name : (folder / name).lexically_normal().string());
    return files;
}
