/*
 * Parses the lines made by JsonResultLine and JsonRequestLine back into JSON and compares the
 * fields, so escaping and key order do not matter to the tests. One test covers a successful
 * build, one a failed build with awkward bytes, and one both outcomes of a request.
 */
#include "cli/BuildResultLine.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

TEST(BuildResultLine, ASuccessNamesPackageVersionSizeAndTime)
{
    // The values are picked to be altered on the way: the quotes in the project name need
    // escaping, 12.34 seconds become 12.3, and the tab that ends the warning's message is gone
    // from the JSON.
    const std::string line =
        JsonResultLine({"p/a \"b\".fvp", "/out/a.apk", 42, 123456, 12.34, "", "",
                        {{"book_encoding", {"1", "/b/a.zip", "GBK", "UTF-8"}, "第 1 本书的文字是 UTF-8。\t"}}});
    // A JSON parser accepts line breaks between tokens, so parsing alone would not show that the
    // output is a single line.
    EXPECT_EQ(line.find('\n'), std::string::npos);
    const auto json = nlohmann::json::parse(line);
    EXPECT_EQ(json["project"], "p/a \"b\".fvp");
    EXPECT_EQ(json["ok"], true);
    EXPECT_EQ(json["package"], "/out/a.apk");
    EXPECT_EQ(json["versionCode"], 42);
    EXPECT_EQ(json["size"], 123456);
    EXPECT_DOUBLE_EQ(json["seconds"].get<double>(), 12.3);
    // Typed for scripts, and said in the interface language for people.
    EXPECT_EQ(json["warnings"], nlohmann::json::parse(R"([{"kind":"book_encoding","arguments":["1","/b/a.zip","GBK","UTF-8"],)"
                                                      R"("message":"第 1 本书的文字是 UTF-8。"}])"));
    // Fields that do not apply are left out and not written as empty or null, so a script can test
    // for their presence.
    EXPECT_FALSE(json.contains("error"));
    EXPECT_FALSE(json.contains("cause"));
}

TEST(BuildResultLine, AFailureCarriesItsMessageAndStaysOneParsableLine)
{
    // A multi-line message, and a path in a legacy code page that is no UTF-8.
    const std::string line = JsonResultLine({"\xca\xe9.fvp", "", 0, 0, 0.04, "签名失败\n密码不正确\t", "wrong_password", {}});
    EXPECT_EQ(line.find('\n'), std::string::npos);
    const auto json = nlohmann::json::parse(line);
    EXPECT_EQ(json["ok"], false);
    EXPECT_EQ(json["error"], "签名失败\n密码不正确\t");
    EXPECT_EQ(json["cause"], "wrong_password");
    const std::string project = json["project"];
    // The bytes CA E9 are not valid UTF-8 and come out as U+FFFD, which is EF BF BD in UTF-8. The
    // test leaves open how many such characters replace them.
    EXPECT_TRUE(project.starts_with("\xEF\xBF\xBD") && project.ends_with(".fvp")) << project;
    EXPECT_FALSE(json.contains("package"));
    // The list of warnings is present even when it is empty, unlike package, which a failure
    // leaves out.
    EXPECT_EQ(json["warnings"], nlohmann::json::array());
    EXPECT_DOUBLE_EQ(json["seconds"].get<double>(), 0.0);
}

TEST(BuildResultLine, ARequestNamesItsReferenceAndFileOrTheServicesWords)
{
    const auto issued = nlohmann::json::parse(JsonRequestLine({"a.fvp", "shelf/shelf_1", "/app/project/shelf_1.fvm", true,
                                                               "keystore_password_shelf", 1.26, "", ""}));
    // Whole objects are compared, so an extra key would fail as well as a missing one. The 1.26
    // seconds are rounded to 1.3.
    EXPECT_EQ(issued, nlohmann::json::parse(R"({"project":"a.fvp","ok":true,"sn":"shelf/shelf_1","programFile":"/app/project/shelf_1.fvm",)"
                                            R"("newKey":true,"passwordKept":"keystore_password_shelf","seconds":1.3})"));
    const auto refused = nlohmann::json::parse(JsonRequestLine({"b.fvp", "", "", false, "", 0.5, "The request cannot be handled: No.", "refused"}));
    EXPECT_EQ(refused, nlohmann::json::parse(R"({"project":"b.fvp","ok":false,"error":"The request cannot be handled: No.","cause":"refused",)"
                                             R"("seconds":0.5})"));
}
