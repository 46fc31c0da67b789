/*
 * Deletes folder trees, and reads and writes whole texts for the build. A missing file reads as
 * empty text and empty text is not written, so passing such a read on to a write creates no file.
 */
#include "packaging/StagingFiles.h"

#include "packaging/FolderListing.h"
#include "packaging/QuietFileOps.h"
#include "foundation/AtomicFile.h"
#include "foundation/Errors.h"

#include <sys/stat.h>
#include <unistd.h>

// Goes depth first, because rmdir removes a folder only once it is empty.
void DeleteFolder(const std::string& folder)
{
    auto entries = ListEntries(folder, HiddenEntries::Include);
    if (!entries)
        return;
    for (const FolderEntry& entry : *entries) {
        const std::string path = folder + "/" + entry.name;
        if (entry.isFolder)
            DeleteFolder(path);
        else
            ::unlink(path.c_str());
    }
    ::rmdir(folder.c_str());
}

std::string ReadTextFile(const std::string& path)
{
    if (!IsExistingFile(path))
        return {};
    return ReadWholeFile(path);
}

void WriteTextFile(const std::string& text, const std::string& path)
{
    if (text.empty())
        return;
    std::size_t slash = path.find_last_of('/');
    // A slash at position 0 means the root folder, which needs no creating.
    if (slash != std::string::npos && slash > 0) {
        const std::string folder = path.substr(0, slash);
        if (!IsExistingFolder(folder) && ::mkdir(folder.c_str(), 0755) != 0)
            throw CannotCreateFolder(folder);
    }
    WriteFileAtomically(path, text);
}
