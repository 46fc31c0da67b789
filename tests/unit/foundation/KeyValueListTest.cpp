#include "foundation/Errors.h"
#include "foundation/KeyValueList.h"

#include "TempDir.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {
KeyValueList FromText(std::string_view text)
{
    KeyValueList list;
    list.LoadFromText(text);
    return list;
}
}

TEST(KeyValueList, LookupIgnoresCaseAndTakesFirstMatch)
{
    auto list = FromText("appcharset=CHT\r\nkey=first\r\nKEY=second\r\n");
    EXPECT_EQ(list.GetValue("AppCharset"), "CHT");
    EXPECT_EQ(list.GetValue("key"), "first");
    list.SetValue("AppCharset", "CHS");
    EXPECT_EQ(list.Lines()[0], "AppCharset=CHS");
    list.SetValue("Key", "");
    EXPECT_EQ(list.GetValue("key"), "second");
    EXPECT_EQ(list.Lines().size(), 2u);
}

TEST(KeyValueList, NamesAndValuesAreNotTrimmed)
{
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
    list.SetValue("missing", "");
    EXPECT_EQ(list.ToText(), "A=9\r\nc=3\r\n");
}

TEST(KeyValueList, SplitsLinesAtEveryBreakKindAndStopsAtNul)
{
    struct Case { std::string text; std::vector<std::string> lines; };
    const Case cases[] = {
        {"a=1\rb=2\nc=3\r\nd=4", {"a=1", "b=2", "c=3", "d=4"}},
        {"a=1\n\nb=2\n", {"a=1", "", "b=2"}},
        {"a=1\r\n\r\n", {"a=1", ""}},
        {"\n", {""}},
        {"", {}},
        {std::string("a=1\nb=2\0c=3\n", 12), {"a=1", "b=2"}},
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
    list.SaveToFile(path.string(), 0600);
    struct stat info {};
    ASSERT_EQ(::stat(path.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1) << "no temporary file left";

    const std::string inMissingFolder = (dir.path() / "nowhere" / "x.ini").string();
    try {
        list.SaveToFile(inMissingFolder);
        FAIL() << "no error";
    } catch (const FolvaneError& error) {
        EXPECT_EQ(std::string(error.what()), "Cannot create file \"" + inMissingFolder + "\". No such file or directory");
    }
}
