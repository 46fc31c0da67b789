#include "cli/BuildResultLine.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

TEST(BuildResultLine, ASuccessNamesPackageVersionSizeAndTime)
{
    const std::string line =
        JsonResultLine({"p/a \"b\".fvp", "/out/a.apk", 42, 123456, 12.34, "", "", {"<br>提示：图标<b>太小</b>。"}});
    EXPECT_EQ(line.find('\n'), std::string::npos);
    const auto json = nlohmann::json::parse(line);
    EXPECT_EQ(json["project"], "p/a \"b\".fvp");
    EXPECT_EQ(json["ok"], true);
    EXPECT_EQ(json["package"], "/out/a.apk");
    EXPECT_EQ(json["versionCode"], 42);
    EXPECT_EQ(json["size"], 123456);
    EXPECT_DOUBLE_EQ(json["seconds"].get<double>(), 12.3);
    EXPECT_EQ(json["warnings"], nlohmann::json::array({"提示：图标太小。"}));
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
    EXPECT_TRUE(project.starts_with("\xEF\xBF\xBD") && project.ends_with(".fvp")) << project;
    EXPECT_FALSE(json.contains("package"));
    EXPECT_DOUBLE_EQ(json["seconds"].get<double>(), 0.0);
}
