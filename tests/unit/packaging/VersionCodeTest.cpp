/*
 * Checks how a build raises the version code in Android manifests. BumpVersionCode takes the next
 * number after the project's versioncode, writes it into the manifest's text and stores it in the
 * project, so successive calls count upwards. WalkStaging does this for the manifests it finds in
 * a staging tree. Where no next code exists or the marker is not found, both the manifest and the
 * project stay as they were.
 */
#include "BuildTestDoubles.h"
#include "packaging/VersionCode.h"

#include <gtest/gtest.h>

namespace fs = std::filesystem;

namespace {
// The code 7 is none of the numbers the tests expect to be written, so a manifest that still shows
// it was not touched.
const std::string kManifest = "<manifest android:versionCode=\"7\" android:versionName=\"1.0\"/>";

class VersionCodeTest : public ::testing::Test {
protected:
    VersionCodeTest()
    {
        state.AppDir = temp.dir();
        state.Project.SetValue("appid", "demo");
    }

    // Writes the text first and reads the file back afterwards, so a call that decides to write
    // nothing returns the text unchanged.
    std::string Bump(const std::string& text)
    {
        const std::string path = (temp.path() / "AndroidManifest.xml").string();
        WriteFile(path, text);
        BumpVersionCode(state.Project, path, text);
        return ReadFile(path);
    }

    TempDir temp;
    AppState state;
};
}

TEST_F(VersionCodeTest, WritesTheProjectsNextCodeAndKeepsItInTheProjectOnly)
{
    struct Case { const char* stored; const char* written; };
    // An empty value counts as no code yet and gives 1, a leading plus is accepted, and 2100000000
    // is the highest code that can be reached. The version name gets the code as an added part, so
    // 13 makes 1.0.13.
    for (Case c : {Case{"", "1"}, Case{"12", "13"}, Case{"+12", "13"}, Case{"0", "1"}, Case{"2099999999", "2100000000"}}) {
        state.Project.SetValue("versioncode", c.stored);
        EXPECT_EQ(Bump(kManifest), "<manifest android:versionCode=\"" + std::string(c.written) +
                                       "\" android:versionName=\"1.0." + c.written + "\"/>")
            << c.stored;
        EXPECT_EQ(state.Project.GetValue("versioncode"), c.written);
    }
    EXPECT_FALSE(fs::exists(temp.path() / "project")) << "no file of the user's is written";
}

TEST_F(VersionCodeTest, StoredCodesWithoutAUsableNextCodeHaveNone)
{
    // Each of these once became 1, a negative code or one past Android's limit.
    for (const char* stored : {"2100000000", "2147483647", "99999999999", "-5", "abc", "12x", "+", " 7"})
        EXPECT_FALSE(NextVersionCode(stored)) << stored;
    // A code that cannot be raised stops the whole step: the project keeps its value, too.
    state.Project.SetValue("versioncode", "2147483647");
    EXPECT_EQ(Bump(kManifest), kManifest) << "the manifest is left alone";
    EXPECT_EQ(state.Project.GetValue("versioncode"), "2147483647");
}

TEST_F(VersionCodeTest, TheVersionNameFollowsTheCodeUnlessThePackageConfigNamesOne)
{
    state.Project.SetValue("versioncode", "41");
    const std::string path = (temp.path() / "AndroidManifest.xml").string();
    // A given name replaces the manifest's own without the code behind it. Its quotes are escaped,
    // as they would otherwise end the XML attribute.
    BumpVersionCode(state.Project, path, kManifest, "2.5 \"beta\"");
    EXPECT_EQ(ReadFile(path), "<manifest android:versionCode=\"42\" android:versionName=\"2.5 &quot;beta&quot;\"/>");
    // The manifest comes from the text passed in, not from the file, which still holds the result
    // of the call before. The code goes on from 42 to 43 because that call stored it in the
    // project.
    BumpVersionCode(state.Project, path, "<manifest android:versionCode=\"7\">");
    EXPECT_EQ(ReadFile(path), "<manifest android:versionCode=\"43\">") << "no name to follow";
}

TEST_F(VersionCodeTest, LeavesManifestsWithoutTheExactMarkerAlone)
{
    state.Project.SetValue("versioncode", "12");
    // The near misses are blanks around the equals sign, single quotes, a capital V and a missing
    // closing quote. None of them may use up a code.
    for (const std::string text : {"<manifest android:versionCode = \"7\"/>", "<manifest android:versionCode='7'/>",
                                   "<manifest android:VersionCode=\"7\"/>", "<manifest android:versionCode=\"7"}) {
        EXPECT_EQ(Bump(text), text);
        EXPECT_EQ(state.Project.GetValue("versioncode"), "12");
    }
    EXPECT_FALSE(fs::exists(temp.path() / "project"));
}

TEST_F(VersionCodeTest, TheWalkRaisesEveryManifestOutsideClassPackagesAndResources)
{
    const fs::path g = temp.path() / "staging";
    // Some names test the matching: letter case is ignored, and a name that goes on after .xml
    // still counts. The folders test the walk: bin/com and res are looked into but not the folders
    // below them, and res2/sub is passed over like res/values, while other/sub is visited.
    for (const char* file : {"AndroidManifest.xml", "AndroidManifest.xml.bak", "bin/androidmanifest.XML",
                             "bin/com/AndroidManifest.xml", "bin/com/x/AndroidManifest.xml", "res/AndroidManifest.xml",
                             "res/values/AndroidManifest.xml", "res2/sub/AndroidManifest.xml", "other/sub/AndroidManifest.xml",
                             ".hidden/AndroidManifest.xml"})
        WriteFile(g / file, kManifest);
    state.Project.SetValue("versioncode", "12");

    WalkStaging(state.Project, g.string(), g.string());

    // Returns the first quoted value in the file, which is the version code because that attribute
    // comes first in kManifest.
    auto codeOf = [&](const char* file) {
        std::string text = ReadFile(g / file);
        std::size_t start = text.find('"') + 1;
        return text.substr(start, text.find('"', start) - start);
    };
    // Sorted walk: AndroidManifest.xml, AndroidManifest.xml.bak, bin/..., bin/com/..., other/sub/..., res/...
    EXPECT_EQ(codeOf("AndroidManifest.xml"), "13");
    EXPECT_EQ(codeOf("AndroidManifest.xml.bak"), "14");
    EXPECT_EQ(codeOf("bin/androidmanifest.XML"), "15");
    EXPECT_EQ(codeOf("bin/com/AndroidManifest.xml"), "16");
    EXPECT_EQ(codeOf("other/sub/AndroidManifest.xml"), "17");
    EXPECT_EQ(codeOf("res/AndroidManifest.xml"), "18");
    for (const char* untouched : {"bin/com/x/AndroidManifest.xml", "res/values/AndroidManifest.xml",
                                  "res2/sub/AndroidManifest.xml", ".hidden/AndroidManifest.xml"})
        EXPECT_EQ(codeOf(untouched), "7") << untouched;
    // Six manifests were raised, each using one code, so 12 becomes 18.
    EXPECT_EQ(state.Project.GetValue("versioncode"), "18");
}
