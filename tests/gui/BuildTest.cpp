#include "GuiHarness.h"

#include "FakeTools.h"
#include "foundation/Text.h"

#include <QVariantList>

#include <cstdlib>

#include <gtest/gtest.h>

namespace {

// A main window with fake JDK and Android tools, a program file, one book and an opened project.
class FakeToolBuild {
public:
    explicit FakeToolBuild(const char* failingSteps)
        : app([this](const std::filesystem::path& dir) {
              tools = LayOutFakeTools(dir, tools_dir.path() / "jdk");
              WriteFile(dir / "config.ini", "java_home=" + tools.jdkFolder.string() + "\r\nkeystore_password=secret\r\n");
              WriteFile(dir / "project" / "prog1.fvm", std::string(32, ' ') + "template");
              WriteFile(dir / "shelf" / "a&b.zip", "book");
          })
    {
        ::setenv("FAKE_TOOLS_LOG", tools.logPath.c_str(), 1);
        ::setenv("FAKE_TOOLS_FAIL", failingSteps, 1);
        ::setenv("XDG_CACHE_HOME", (tools_dir.path() / "cache").c_str(), 1);
        book = app.AppDir() + "shelf/a&b.zip";
    }
    ~FakeToolBuild()
    {
        for (const char* name : {"FAKE_TOOLS_LOG", "FAKE_TOOLS_FAIL", "XDG_CACHE_HOME"})
            ::unsetenv(name);
    }

    // Opens the project, records every text that the page's build message shows, and builds.
    std::vector<std::string> Build()
    {
        EXPECT_TRUE(app.WaitForMainPage());
        const std::string project = app.AppDir() + "demo.fvp";
        WriteFile(project, "appid=demo\r\nsn=svc/prog1\r\nbook1=" + book + "\r\n");
        app.dialogs.openAnswers.push_back(project);
        app.Form().mnuOpenClick();
        RunInPage(app.Main(), QStringLiteral(
            "(function(){window.__buildLog=[]; var m=document.getElementById('buildmsg');"
            "new MutationObserver(function(){window.__buildLog.push(m.innerHTML);}).observe(m,{childList:true,subtree:true,characterData:true});"
            "return true;})()"));
        app.Click("Browser:buildbook");
        EXPECT_TRUE(WaitUntil([&] { return ReadFakeToolCalls(tools.logPath).size() >= 1 && !app.Form().State().BuildRunning; }, 60000));
        WaitUntil([] { return false; }, 300);
        std::vector<std::string> shown;
        for (const QVariant& text : RunInPage(app.Main(), QStringLiteral("window.__buildLog")).toList())
            shown.push_back(text.toString().toStdString());
        return shown;
    }

    std::string Text(const char* key) { return app.Form().GetLangText(key); }

    TempDir tools_dir;
    FakeToolSetup tools;
    GuiApp app;
    std::string book;
};

}

TEST(BuildLink, ShowsProgressAndEndsWithPackagePath)
{
    FakeToolBuild build("");
    const std::vector<std::string> shown = build.Build();
    const std::string apk = build.app.AppDir() + "book/demo.apk";
    const std::vector<std::string> expected = {
        build.Text("start_building"),
        build.Text("reading") + " " + EscapeHtml(build.book),
        build.Text("start_creating"),
        build.Text("signing"),
        build.Text("create_apk_success") + EscapeHtml(apk),
    };
    EXPECT_EQ(shown, expected);
    EXPECT_TRUE(build.app.dialogs.infos.empty());
    EXPECT_TRUE(std::filesystem::exists(apk));
    EXPECT_FALSE(std::filesystem::exists(build.app.Dir() / "book" / "demo_signed.apk"));
    EXPECT_EQ(ReadFakeToolCalls(build.tools.logPath).size(), 10u) << "U1, U2, U3, A, D, P, S, Z, V, C";
    EXPECT_NE(ReadFile(build.app.Dir() / "project" / "demo.fvp").find("versioncode=1\r\n"), std::string::npos);
}

TEST(BuildLink, FailingToolShowsItsMessageAndClearsProgress)
{
    FakeToolBuild build("S");
    const std::vector<std::string> shown = build.Build();
    ASSERT_EQ(build.app.dialogs.infos.size(), 1u);
    EXPECT_EQ(build.app.dialogs.infos[0].text, build.Text("sign_fail") + "\r\n" + build.Text("run_env_problem"));
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(shown.back(), "");
    EXPECT_EQ(build.app.ElementHtml("buildmsg"), "");
    EXPECT_FALSE(std::filesystem::exists(build.app.Dir() / "book" / "demo_unsigned.apk"));
    EXPECT_FALSE(std::filesystem::exists(build.app.Dir() / "book" / "demo.apk"));
}
