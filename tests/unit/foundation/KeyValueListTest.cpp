/*
 * Pins down a list of name=value lines: lookup, change in place, splitting at line breaks, legacy
 * code pages, and how a save merges with what the file holds by then. FromText builds a list
 * without a file; the file tests write bytes, load, change and save, then compare the bytes on
 * disk. Line breaks of other kinds come out as CR LF, and lines the list did not change keep their
 * text, so whole texts are compared and not just single values.
 */
#include "foundation/Errors.h"
#include "foundation/KeyValueList.h"

#include "TempDir.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {
KeyValueList FromText(std::string_view text, LegacyCodePage legacy = LegacyCodePage::None)
{
    KeyValueList list;
    list.LoadFromText(text, legacy);
    return list;
}

mode_t Mode(const std::filesystem::path& path)
{
    // Zeroed first, so a path that stat cannot reach gives mode 0 and fails the comparison instead
    // of giving a random value.
    struct stat info {};
    ::stat(path.c_str(), &info);
    // Keeps the nine permission bits and drops the file type, so that the result compares with
    // 0600 or 0644.
    return info.st_mode & 0777;
}
}

TEST(KeyValueList, LookupIgnoresCaseAndTakesFirstMatch)
{
    auto list = FromText("appcharset=CHT\r\nkey=first\r\nKEY=second\r\n");
    EXPECT_EQ(list.GetValue("AppCharset"), "CHT");
    EXPECT_EQ(list.GetValue("key"), "first");
    // The replaced line takes the name as the caller spells it: appcharset=CHT becomes
    // AppCharset=CHS in the same place.
    list.SetValue("AppCharset", "CHS");
    EXPECT_EQ(list.Lines()[0], "AppCharset=CHS");
    // An empty value removes only the first match, key=first. KEY=second then answers the lookup,
    // and two of the three lines remain.
    list.SetValue("Key", "");
    EXPECT_EQ(list.GetValue("key"), "second");
    EXPECT_EQ(list.Lines().size(), 2u);
}

TEST(KeyValueList, NamesAndValuesAreNotTrimmed)
{
    // Only the first equals sign splits a line, so url gives a=b=c. Blanks beside it belong to the
    // name and the value, so the first line is found only under the name with its blank. A line
    // without an equals sign gives no value but is still written back.
    auto list = FromText("name = value\r\nurl=a=b=c\r\nempty=\r\nno equals sign\r\n=unnamed\r\n");
    EXPECT_EQ(list.GetValue("name"), "");
    EXPECT_EQ(list.GetValue("name "), " value");
    EXPECT_EQ(list.GetValue("url"), "a=b=c");
    EXPECT_EQ(list.GetValue("empty"), "");
    EXPECT_EQ(list.GetValue("no equals sign"), "");
    EXPECT_EQ(list.GetValue(""), "unnamed");
    EXPECT_EQ(list.ToText(), "name = value\r\nurl=a=b=c\r\nempty=\r\nno equals sign\r\n=unnamed\r\n");
}

TEST(KeyValueList, SetValueReplacesInPlaceOrAppendsAndEmptyRemoves)
{
    auto list = FromText("a=1\r\nb=2\r\n");
    list.SetValue("A", "9");
    list.SetValue("c", "3");
    list.SetValue("b", "");
    // Removing a name that is not there must neither fail nor add an empty line.
    list.SetValue("missing", "");
    EXPECT_EQ(list.ToText(), "A=9\r\nc=3\r\n");
}

TEST(KeyValueList, SplitsLinesAtEveryBreakKind)
{
    struct Case { std::string text; std::vector<std::string> lines; };
    // A CR LF pair is one break, while two LF leave an empty line between them. A break at the end
    // starts no further line, so a lone LF gives one empty line and an empty text gives none. The
    // lengths 15 and 7 carry the NUL byte into the strings, where a plain literal would end.
    const Case cases[] = {
        {"a=1\rb=2\nc=3\r\nd=4", {"a=1", "b=2", "c=3", "d=4"}},
        {"a=1\n\nb=2\n", {"a=1", "", "b=2"}},
        {"a=1\r\n\r\n", {"a=1", ""}},
        {"\n", {""}},
        {"", {}},
        {std::string("a=1\nb=2\0c=3\nd=4", 15), {"a=1", std::string("b=2\0c=3", 7), "d=4"}},
        {"a=\xe4\xb8\xad\xe6\x96\x87\r", {"a=\xe4\xb8\xad\xe6\x96\x87"}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FromText(c.text).Lines(), c.lines) << "text: " << c.text;
    }
}

TEST(KeyValueList, FileRoundTripWritesCrLfAfterEveryLine)
{
    TempDir dir;
    auto path = dir.path() / "list.ini";
    WriteFile(path, "a=1\rb=2\nlast=3");
    KeyValueList list;
    list.LoadFromFile(path.string());
    list.SaveToFile(path.string());
    EXPECT_EQ(ReadFile(path), "a=1\r\nb=2\r\nlast=3\r\n");

    list.Clear();
    // Clearing must reach the file the list was loaded from: the save leaves it empty, without a
    // lone line break.
    list.SaveToFile(path.string());
    EXPECT_EQ(ReadFile(path), "");
}

TEST(KeyValueList, FailedLoadKeepsContentAndNamesTheFile)
{
    TempDir dir;
    auto list = FromText("kept=yes");
    const std::string missing = (dir.path() / "missing.lng").string();
    try {
        list.LoadFromFile(missing);
        FAIL() << "no error";
    } catch (const FolvaneError& error) {
        EXPECT_EQ(std::string(error.what()), "Cannot open file \"" + missing + "\". No such file or directory");
    }
    EXPECT_EQ(list.GetValue("kept"), "yes");
}

TEST(KeyValueList, SaveReplacesAtomicallyAndReportsFailures)
{
    TempDir dir;
    auto list = FromText("secret=1");
    const auto path = dir.path() / "config.ini";
    list.SaveToFile(path.string(), {.newFileMode = 0600});
    EXPECT_EQ(Mode(path), 0600u);
    // The one entry is config.ini itself; a temporary file left behind would make it two.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1) << "no temporary file left";

    const std::string inMissingFolder = (dir.path() / "nowhere" / "x.ini").string();
    try {
        list.SaveToFile(inMissingFolder);
        FAIL() << "no error";
    } catch (const FolvaneError& error) {
        // The message must name the path the caller gave, not that of a temporary file.
        EXPECT_EQ(std::string(error.what()), "Cannot create file \"" + inMissingFolder + "\". No such file or directory");
    }
}

TEST(KeyValueList, SaveAppliesOnlyItsOwnChangesToWhatTheFileHoldsNow)
{
    TempDir dir;
    const auto path = dir.path() / "config.ini";
    WriteFile(path, "a=1\r\nb=2\r\ngone=3\r\n");
    KeyValueList list;
    list.LoadFromFile(path.string());

    // The file changes after the load, as by another writer: b is edited and a line ending in a
    // lone LF is added.
    WriteFile(path, "a=1\r\nb=by hand\r\ngone=3\r\nkeystore_password=secret\n");
    list.SetValue("a", "9");
    list.SetValue("gone", "");
    list.SetValue("c", "new");
    // The changes to a, gone and c are laid over the file as it is now. The list did not touch b,
    // so the edit by hand wins. The added line stays and gets CR LF, and c, new to the file, goes
    // to the end.
    list.SaveToFile(path.string());
    EXPECT_EQ(ReadFile(path), "a=9\r\nb=by hand\r\nkeystore_password=secret\r\nc=new\r\n");
    EXPECT_EQ(list.GetValue("keystore_password"), "secret") << "the list holds what was written";

    // A list saved to a file it was not read from replaces that file, as a project saved under a new id.
    const auto other = dir.path() / "other.ini";
    WriteFile(other, "old=1\r\n");
    list.SaveToFile(other.string());
    EXPECT_EQ(ReadFile(other), ReadFile(path));

    // With other writers expected, even a list that was never read keeps what the file holds.
    KeyValueList fresh;
    fresh.SetValue("AppCharset", "CHS");
    fresh.SaveToFile(path.string(), {.mergeAlways = true});
    EXPECT_EQ(ReadFile(path), "a=9\r\nb=by hand\r\nkeystore_password=secret\r\nc=new\r\nAppCharset=CHS\r\n");
}

TEST(KeyValueList, LineWithNulIsPassedOverAndWrittenBackWithEverythingAfterIt)
{
    TempDir dir;
    const auto path = dir.path() / "config.ini";
    // Twelve bytes: note= is 5, the NUL 1, junk 4 and the line break 2. Without the length the
    // string would end at the NUL.
    const std::string stray("note=\0junk\r\n", 12);
    WriteFile(path, "a=1\r\n" + stray + "keystore_password=secret\r\n");
    KeyValueList list;
    list.LoadFromFile(path.string());
    EXPECT_EQ(list.GetValue("note"), "");
    EXPECT_EQ(list.GetValue("keystore_password"), "secret");

    // The line with the NUL does not count as note, so the new value is appended at the end and
    // the stray line stays in its place.
    list.SetValue("note", "set");
    list.SetValue("a", "2");
    list.SaveToFile(path.string());
    EXPECT_EQ(ReadFile(path), "a=2\r\n" + stray + "keystore_password=secret\r\nnote=set\r\n");
}

TEST(KeyValueList, LegacyCodePageTextIsReadAsTextAndUnchangedLinesKeepTheirBytes)
{
    const struct {
        LegacyCodePage codePage;
        std::string file;          // appname, bookname1 and book1 in the legacy code page
        std::string appname;       // what the first decodes to
        std::string newName;       // a changed bookname1 ...
        std::string newNameBytes;  // ... in the legacy code page
    } cases[] = {
        // 小说 / 书 / 张三
        {LegacyCodePage::Gb18030, "appid=x\r\nappname=\xd0\xa1\xcb\xb5\r\nbookname1=\xca\xe9\r\nbook1=/b/\xca\xe9.epub\r\n",
         "\xe5\xb0\x8f\xe8\xaf\xb4", "\xe5\xbc\xa0\xe4\xb8\x89", "\xd5\xc5\xc8\xfd"},
        // 小說 / 書 / 張三
        {LegacyCodePage::Big5, "appid=x\r\nappname=\xa4\x70\xbb\xa1\r\nbookname1=\xae\xd1\r\nbook1=/b/\xae\xd1.epub\r\n",
         "\xe5\xb0\x8f\xe8\xaa\xaa", "\xe5\xbc\xb5\xe4\xb8\x89", "\xb1\x69\xa4\x54"},
    };
    for (const auto& c : cases) {
        KeyValueList list;
        list.LoadFromText(c.file, c.codePage);
        EXPECT_EQ(list.GetValue("appname"), c.appname);
        EXPECT_EQ(list.ToText(), c.file) << "unchanged: byte for byte";

        // Setting the value that appname already decodes to must leave its bytes alone; only
        // bookname1 may differ in the expected text.
        list.SetValue("appname", c.appname);
        list.SetValue("bookname1", c.newName);
        std::string expected = c.file;
        // 10 is the length of bookname1=, so line is where the value begins, and the replacement
        // runs up to the CR. In both cases two bytes become four, while book1, which holds the
        // same old character, keeps its bytes.
        const std::size_t line = expected.find("bookname1=") + 10;
        expected.replace(line, expected.find('\r', line) - line, c.newNameBytes);
        EXPECT_EQ(list.ToText(), expected) << "a changed value goes back in the file's code page";
    }

    // UTF-8 stays UTF-8 whatever the fallback; a value that Big5 cannot hold turns the file into UTF-8.
    EXPECT_EQ(FromText("appname=\xe5\xb0\x8f", LegacyCodePage::Big5).GetValue("appname"), "\xe5\xb0\x8f");
    KeyValueList big5;
    big5.LoadFromText("bookname1=\xae\xd1\r\n", LegacyCodePage::Big5);
    big5.SetValue("appname", "\xf0\x9f\x93\x96");
    // The untouched line is converted as well, since one file cannot mix two encodings: AE D1
    // becomes E6 9B B8.
    EXPECT_EQ(big5.ToText(), "bookname1=\xe6\x9b\xb8\r\nappname=\xf0\x9f\x93\x96\r\n");
}

TEST(KeyValueList, FileHoldingTheSecretBecomesOwnerOnlyAndLinksStay)
{
    TempDir dir;
    const SaveRules config{.newFileMode = 0600, .mergeAlways = true, .secretKey = "keystore_password"};
    // before is the mode of the existing file, with 0 for no file. The secret narrows an existing
    // 0644 file to 0600, another key leaves it alone, and a file the save creates starts at 0600
    // whatever it holds.
    const struct { const char* key; mode_t before; mode_t after; } cases[] = {
        {"keystore_password", 0644, 0600},
        {"other", 0644, 0644},
        {"keystore_password", 0, 0600},
        {"other", 0, 0600},
    };
    for (const auto& c : cases) {
        const auto path = dir.path() / "config.ini";
        // Without this the mode left by the case before would decide the result.
        std::filesystem::remove(path);
        if (c.before) {
            WriteFile(path, "");
            std::filesystem::permissions(path, static_cast<std::filesystem::perms>(c.before));
        }
        KeyValueList list;
        list.SetValue(c.key, "x");
        list.SaveToFile(path.string(), config);
        EXPECT_EQ(Mode(path), c.after) << c.key << " over mode " << std::oct << c.before;
    }

    // A link named config.ini stays a link; the file it names is written, through relative links too.
    WriteFile(dir.path() / "real" / "settings.ini", "kept=1\r\n");
    // A relative link counts from the folder it lies in. The save has to follow linked.ini to
    // middle.ini and on to real/settings.ini, and replace only that last file.
    std::filesystem::create_symlink("real/settings.ini", dir.path() / "middle.ini");
    std::filesystem::create_symlink("middle.ini", dir.path() / "linked.ini");
    KeyValueList list;
    list.SetValue("keystore_password", "x");
    list.SaveToFile((dir.path() / "linked.ini").string(), config);
    EXPECT_TRUE(std::filesystem::is_symlink(dir.path() / "linked.ini"));
    EXPECT_EQ(ReadFile(dir.path() / "real" / "settings.ini"), "kept=1\r\nkeystore_password=x\r\n");
    EXPECT_EQ(Mode(dir.path() / "real" / "settings.ini"), 0600u);
}
