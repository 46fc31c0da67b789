/*
 * Checks the class bytes that BookInfoClass makes from a form by reading them back in two ways:
 * ReadSealedBookInfo takes the values straight from the bytes, and a real JVM loads them with
 * verification on. Both start from a FormFields map whose keys carry the book number, such as
 * author2 or bookname10. The values read back are then compared with a project's list and copied
 * into it. A table of unfit texts shows that writing the class and checking the form refuse alike.
 */
#include "BookInfoClass.h"
#include "ProcessRunner.h"
#include "TempDir.h"
#include "foundation/KeyValueList.h"
#include "packaging/SealedBookInfo.h"

#include <gtest/gtest.h>

#include <functional>

namespace fs = std::filesystem;

namespace {

// Loads the written class in a verifying JVM and prints its fields as the reader app sees them.
const char* const kPrinter = R"(
public class PrintBookInfo {
    public static void main(String[] args) throws Exception {
        Class<?> c = Class.forName(args[0]);
        java.io.PrintStream out = new java.io.PrintStream(System.out, true, "UTF-8");
        out.println(c.getField("APP_NAME").get(null));
        for (String array : new String[] {"TITLES", "AUTHORS", "DATES"})
            out.println(String.join("|", (String[]) c.getField(array).get(null)));
    }
}
)";

TEST(BookInfoClass, TheDesktopReadsTheSealedValuesBackWithoutRunningTheClass)
{
    // The explicit length of 10 keeps the NUL and the text after it, which a plain literal would
    // lose. Keys left out here, such as author10, must also be absent from what is read back.
    FormFields fields = {{"appid", "shelf_1"}, {"appname", "Shelf"}, {"bookname1", "第一本 📖"},
                         {"author1", std::string("nul\0inside", 10)}, {"pubdate3", "2024-01-02"}, {"bookname10", "last"}};
    // Past 256 constants the strings are loaded with ldc_w.
    for (int n = 2; n <= 9; ++n)
        fields["author" + std::to_string(n)] = std::string(300 + n, 'a');
    const std::optional<SealedValues> sealed = ReadSealedBookInfo(BookInfoClass("shelf_1", fields));
    ASSERT_TRUE(sealed);
    SealedValues expected(fields.begin(), fields.end());
    expected.erase("appid");
    expected.erase("appname");
    EXPECT_EQ(*sealed, expected);

    // Plain text, a class cut off after 300 bytes and empty input give no result, rather than a
    // partial map or an exception.
    for (const std::string& broken : {std::string("not a class"), BookInfoClass("shelf_1", fields).substr(0, 300), std::string()})
        EXPECT_FALSE(ReadSealedBookInfo(broken)) << broken.size();

    // The project against the sealed values: which book, which field, both values; and taking them over.
    KeyValueList project;
    project.LoadFromText("bookname1=第一本 📖\nauthor1=someone else\npubdate2=2020\n");
    // bookname1 agrees, author1 differs, author2 is missing from the project and pubdate2 from the
    // class: three differences. The count 2 keeps the later books out, although author3 to author9
    // are sealed too.
    const auto differences = SealedDifferences(*sealed, project, 2);
    ASSERT_EQ(differences.size(), 3u);
    EXPECT_EQ(differences[0].book, 1);
    EXPECT_EQ(differences[0].key, "author");
    EXPECT_EQ(differences[0].project, "someone else");
    EXPECT_EQ(differences[0].sealed, std::string("nul\0inside", 10));
    EXPECT_EQ(differences[1].key, "author");
    EXPECT_EQ(differences[1].book, 2);
    EXPECT_EQ(differences[2].key, "pubdate");
    EXPECT_EQ(differences[2].sealed, "");
    // The sealed side wins even where it is empty: pubdate2 goes from 2020 to no text, and author2
    // gets its 302 letters (300 + 2).
    TakeSealedValues(project, differences);
    EXPECT_EQ(project.GetValue("author2"), std::string(302, 'a'));
    EXPECT_EQ(project.GetValue("pubdate2"), "");
}

TEST(BookInfoClass, TheJvmReadsEveryFieldBack)
{
    TempDir folder;
    FormFields fields = {{"appid", "shelf_1"}, {"appname", "Tom & \"Jerry\" \\ <书>\n"}, {"bookname1", "第一本 📖"},
                         {"author1", std::string("nul\0inside", 10)}, {"pubdate1", "2024-01-02"}, {"bookname10", "last"}};
    for (int n = 2; n <= 9; ++n)
        fields["author" + std::to_string(n)] = "author " + std::to_string(n);
    // The folders mirror the package name, as the class loader expects, and javac puts the printer
    // under the same root, so one -cp entry finds both.
    const fs::path classes = folder.path() / "classes";
    fs::create_directories(classes / "com/marrowfen/mobile/quirel/shelf_1");
    WriteFile(classes / "com/marrowfen/mobile/quirel/shelf_1/BookInfo.class", BookInfoClass("shelf_1", fields));
    WriteFile(folder.path() / "PrintBookInfo.java", kPrinter);

    const ToolResult compiled = RunProcess({{FOLVANE_JAVAC, "-d", classes.string(), (folder.path() / "PrintBookInfo.java").string()}});
    ASSERT_EQ(compiled.exitCode, 0) << compiled.output;
    const ToolResult printed = RunProcess({{FOLVANE_JAVA, "-Xverify:all", "-cp", classes.string(), "PrintBookInfo",
                                               "com.marrowfen.mobile.quirel.shelf_1.BookInfo"}});
    ASSERT_EQ(printed.exitCode, 0) << printed.output;
    // The app name ends in a newline and println adds another, hence the blank line. Ten slots
    // give nine bars; an unset slot must hold an empty string, since String.join would print a
    // null as the word null.
    EXPECT_EQ(printed.output, "Tom & \"Jerry\" \\ <书>\n\n"
                              "第一本 📖|||||||||last\n"
                              + std::string("nul\0inside", 10) + "|author 2|author 3|author 4|author 5|author 6|author 7|author 8|author 9|\n"
                              "2024-01-02|||||||||\n");
}

TEST(BookInfoClass, RefusesTextAClassCannotHold)
{
    struct Case {
        FormFields fields;
        RefusalKind kind;
        std::string field;
    };
    // C0 AF and FF are not valid UTF-8. A class file stores a string's length in two bytes, so
    // 65535 is the longest and 65536 fails by one. The last row has two bad fields and fixes which
    // one is reported.
    const Case cases[] = {
        {{{"appname", "\xC0\xAF"}}, RefusalKind::NotUtf8, "appname"},
        {{{"appname", "ok"}, {"pubdate3", "\xFF"}}, RefusalKind::NotUtf8, "pubdate3"},
        {{{"appname", std::string(65536, 'x')}}, RefusalKind::TooLong, "appname"},
        {{{"appname", "ok"}, {"bookname1", std::string(21846 * 3, '\0')}}, RefusalKind::TooLong, "bookname1"},  // NUL doubles
        {{{"appname", "ok"}, {"author2", "\xFF"}, {"pubdate1", "\xFF"}}, RefusalKind::NotUtf8, "author2"},
    };
    for (const Case& c : cases) {
        // The form's check refuses what the class cannot hold, naming the same field first.
        for (const std::function<void()>& write : {std::function<void()>([&] { BookInfoClass("demo", c.fields); }),
                                                   std::function<void()>([&] { CheckBookInfoFields(c.fields); })}) {
            // Caught by hand because both the kind and the field of the refusal are compared.
            try {
                write();
                ADD_FAILURE() << "accepted: " << c.field;
            } catch (const IssueRefused& refused) {
                EXPECT_EQ(refused.kind, c.kind) << c.field;
                EXPECT_EQ(refused.shown, c.field);
            }
        }
    }
}

}
