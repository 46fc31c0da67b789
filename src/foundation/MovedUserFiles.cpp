/*
 * Moves a user's settings, projects and books from the folders of earlier copies into the present
 * ones, copying first and deleting after. SettleUserFolders fixes and creates the folders, then
 * runs MoveUserFiles on each earlier one, which walks the trees with MoveTree and handles single
 * entries with MoveOne. A file that cannot be moved stays where it was and is listed in the
 * report, and no file already at the destination is replaced by a moved one.
 */
#include "foundation/MovedUserFiles.h"

#include "foundation/AppState.h"
#include "foundation/AtomicFile.h"
#include "foundation/FileTests.h"
#include "foundation/TempFiles.h"
#include "foundation/Text.h"

#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

bool SameBytes(const fs::path& one, const fs::path& other)
{
    std::ifstream a(one, std::ios::binary), b(other, std::ios::binary);
    // A file that cannot be read counts as different, so the caller does not delete the original
    // on a guess.
    if (!a || !b)
        return false;
    return std::equal(std::istreambuf_iterator<char>(a), std::istreambuf_iterator<char>(),
                      std::istreambuf_iterator<char>(b), std::istreambuf_iterator<char>());
}

bool MakeDurable(const fs::path& path)
{
    const int file = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (file < 0)
        return false;
    const bool synced = ::fsync(file) == 0;
    ::close(file);
    return synced;
}

// Copies the regular file `from` to the free name `to`: whole and on the disk before it carries that name.
bool CopyToFreeName(const fs::path& from, const fs::path& to)
{
    std::error_code error;
    fs::create_directories(to.parent_path(), error);
    // mkstemp writes the chosen name into this string and creates the file, which reserves the
    // name.
    std::string pattern = TempFilePattern(to.string());
    const int reserved = ::mkstemp(pattern.data());
    if (reserved < 0)
        return false;
    ::close(reserved);
    const fs::path temporary = pattern;
    // overwrite_existing is needed because mkstemp has already made an empty file of that name.
    const bool copied = fs::copy_file(from, temporary, fs::copy_options::overwrite_existing, error) && MakeDurable(temporary);
    if (copied)
        fs::last_write_time(temporary, fs::last_write_time(from, error), error);
    // link(2) fails on an existing name, where rename(2) would replace it.
    const bool placed = copied && ::link(temporary.c_str(), to.c_str()) == 0;
    // After a successful link the file has two names and loses only the temporary one; after a
    // failure this clears away the partial copy.
    fs::remove(temporary, error);
    return placed;
}

// Moves one file or link; false leaves it where it was.
bool MoveOne(const fs::path& from, const fs::path& to)
{
    std::error_code error;
    // symlink_status does not follow links, so a link is moved as a link and its target is left
    // alone.
    const fs::file_status status = fs::symlink_status(from, error);
    if (fs::is_symlink(status)) {
        // With the name taken, the old link may go only if the new one points to the same target.
        // Testing by symlink_status also notices a dangling link.
        if (fs::exists(fs::symlink_status(to, error)))
            return fs::is_symlink(fs::symlink_status(to, error)) && fs::read_symlink(to, error) == fs::read_symlink(from, error)
                && fs::remove(from, error);
        fs::create_directories(to.parent_path(), error);
        fs::copy_symlink(from, to, error);
        return !error && fs::remove(from, error);
    }
    // Sockets, pipes and other special files stay and end up in the report's left list.
    if (!fs::is_regular_file(status))
        return false;
    // An identical file already in place makes the old one redundant, so it is deleted and counts
    // as moved; a different one keeps both files.
    if (fs::exists(fs::symlink_status(to, error)))
        return SameBytes(from, to) && fs::remove(from, error);
    return CopyToFreeName(from, to) && fs::remove(from, error);
}

void MoveTree(const fs::path& from, const fs::path& to, MovedUserFiles& report)
{
    std::error_code error;
    if (fs::is_directory(fs::symlink_status(from, error))) {
        // The names are gathered first because the moves delete entries from the folder being
        // read.
        std::vector<fs::path> entries;
        for (fs::directory_iterator entry(from, error), end; !error && entry != end; entry.increment(error))
            entries.push_back(entry->path());
        for (const fs::path& entry : entries)
            MoveTree(entry, to / entry.filename(), report);
        fs::remove(from, error);   // only when it is empty now
        return;
    }
    // A missing source is neither moved nor left, so a folder without old files gives an empty
    // report.
    if (!fs::exists(fs::symlink_status(from, error)))
        return;
    if (MoveOne(from, to))
        ++report.moved;
    else
        report.left.push_back(from.string());
}

std::string Slashed(const std::string& folder)
{
    return folder.empty() || folder.back() == '/' ? folder : folder + "/";
}

// The recent projects and book folder named in the moved config.ini follow the files.
void PointConfigAtMovedFiles(const std::string& configPath, const std::string& from, const std::string& documents)
{
    const auto bytes = ReadWholeFileOrNothing(configPath);
    if (!bytes)
        return;
    std::string text = *bytes;
    for (const char* folder : {"project", "book"})
        text = ReplaceAll(text, from + folder, documents + folder);
    // Written only when a path really changed. With from "/a/" and documents "/b/", "/a/project/x"
    // becomes "/b/project/x".
    if (text != *bytes)
        WriteFileAtomically(configPath, text, 0600);
}

}

MovedUserFiles MoveUserFiles(const std::string& from, const UserFolders& to)
{
    MovedUserFiles report;
    report.from = Slashed(from);
    const std::string config = to.config + "config.ini";
    const std::size_t before = report.moved;
    MoveTree(report.from + "config.ini", config, report);
    // config.ini goes first so that the count tells its fate alone: 0 to 1 means it moved. If it
    // stayed behind, the config in the new place is a different one and its paths are not touched.
    const bool configMoved = report.moved > before;
    for (const char* folder : {"project", "book"})
        MoveTree(report.from + folder, to.documents + folder, report);
    if (configMoved) {
        try {
            PointConfigAtMovedFiles(config, report.from, to.documents);
        } catch (const std::exception&) {
            // The files are all there; only the recent list names their old place.
        }
    }
    return report;
}

std::vector<std::string> EarlierUserFolders(const std::string& appDir, const Environment& environment)
{
    if (!IsInstalledCopy(appDir))
        return {};
    std::vector<std::string> folders{Slashed(appDir)};
    const char* home = environment("HOME");
    // A relative HOME is ignored, as it would depend on the working directory.
    if (home != nullptr && *home == '/') {
        const std::string usual = Slashed(home) + ".local/lib/folvane/";
        std::error_code error;
        // Compares the folders themselves, not their spelling, so one folder is not listed twice.
        // If either is missing the result is false and the path is added, which is harmless since
        // MoveTree skips what does not exist.
        if (!fs::equivalent(usual, appDir, error))
            folders.push_back(usual);
    }
    return folders;
}

std::vector<MovedUserFiles> SettleUserFolders(AppState& state, const Environment& environment)
{
    // Set for every copy, also for one that is not installed and returns just below without moving
    // files.
    state.Folders = UserFoldersOf(state.AppDir, environment);
    std::vector<MovedUserFiles> moves;
    if (!IsInstalledCopy(state.AppDir))
        return moves;
    std::error_code error;
    for (const std::string* folder : {&state.Folders.config, &state.Folders.state}) {
        fs::create_directories(*folder, error);
        // Config and state are open to their owner alone, even if they existed with wider
        // permissions; the documents folder keeps its own.
        fs::permissions(*folder, fs::perms::owner_all, error);
    }
    fs::create_directories(state.Folders.documents, error);
    // The order decides conflicts: files from the first folder take their names, and a different
    // file of the same name in a later folder stays there.
    for (const std::string& earlier : EarlierUserFolders(state.AppDir, environment)) {
        MovedUserFiles move = MoveUserFiles(earlier, state.Folders);
        // Moves with leftovers only are dropped, so files that cannot move are not reported again
        // at every start.
        if (move.moved > 0)
            moves.push_back(std::move(move));
    }
    const fs::path link = state.Folders.state + "fvmtool.jar";
    const fs::path jar = state.AppDir + "fvmtool.jar";
    // read_symlink gives an empty path when the link is missing or is no link, so this covers a
    // first run as well as a link to another folder's jar; a correct link is left alone.
    if (fs::read_symlink(link, error) != jar) {
        fs::remove(link, error);
        fs::create_symlink(jar, link, error);
    }
    return moves;
}

// Kept apart from the moving, which runs before config.ini is read, while this text needs the
// interface language. Each move adds its own block, and files left behind are named one to a line.
std::string MovedUserFilesText(const std::vector<MovedUserFiles>& moves, const AppState& state)
{
    std::string text;
    for (const MovedUserFiles& move : moves) {
        text += state.GetLangText("moved_user_files") + "\r\n" + state.GetLangText("moved_from") + " " + move.from
            + "\r\n" + state.GetLangText("moved_settings") + " " + state.ConfigPath() + "\r\n"
            + state.GetLangText("moved_documents") + " " + state.DocumentsFolder();
        if (!move.left.empty()) {
            text += "\r\n" + state.GetLangText("moved_left");
            for (const std::string& path : move.left)
                text += "\r\n" + path;
        }
        text += "\r\n";
    }
    return text;
}
