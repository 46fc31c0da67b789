#include "apkbuild/DexCache.h"

#include "packaging/FolderListing.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <sys/stat.h>

namespace fs = std::filesystem;

namespace {
std::optional<std::string> ReadBytes(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (!in.good() && !in.eof())
        return std::nullopt;
    return bytes;
}

std::optional<std::string> IdentityOf(const std::string& file)
{
    struct stat info {};
    if (::stat(file.c_str(), &info) != 0)
        return std::nullopt;
    return file + " " + std::to_string(info.st_size) + " " + std::to_string(info.st_mtim.tv_sec) + "." +
           std::to_string(info.st_mtim.tv_nsec);
}
}

std::optional<DexCache::Inputs> DexCache::InputsOf(const std::string& converterJar, const std::string& folder)
{
    Inputs inputs;
    const std::optional<std::string> converter = IdentityOf(converterJar);
    if (!converter)
        return std::nullopt;
    inputs.converter = *converter;
    bool readable = true;
    const bool walked = ForEachRegularFileBelow(folder, [&](const fs::directory_entry& entry) {
        if (entry.path().extension() != ".class")
            return;
        std::optional<std::string> bytes = ReadBytes(entry.path());
        if (!bytes)
            readable = false;
        else
            inputs.classes.emplace_back(entry.path().lexically_relative(folder).generic_string(), std::move(*bytes));
    });
    if (!walked || !readable)
        return std::nullopt;
    std::sort(inputs.classes.begin(), inputs.classes.end());
    return inputs;
}

bool DexCache::WriteKept(const Inputs& inputs, const std::string& dexFile) const
{
    if (!last_ || last_->first != inputs)
        return false;
    std::ofstream out(dexFile, std::ios::binary | std::ios::trunc);
    out.write(last_->second.data(), static_cast<std::streamsize>(last_->second.size()));
    out.close();
    return out.good();
}

void DexCache::Keep(Inputs inputs, const std::string& dexFile)
{
    if (std::optional<std::string> dex = ReadBytes(dexFile))
        last_.emplace(std::move(inputs), std::move(*dex));
}
