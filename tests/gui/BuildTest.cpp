/*
 * Drives the real main window through whole builds, with scripts in place of the JDK and Android
 * tools. FakeToolBuild lays out the folders, opens a project and clicks the build link, and the
 * tests then compare the page, the dialogs, the files and the recorded tool calls. Environment
 * variables steer the scripts and belong to the whole process, so they have to be cleared between
 * tests. A build runs while events are still handled, so tests wait for conditions with WaitUntil
 * or act from a timer during the build.
 */
#include "GuiHarness.h"

#include "FakeTools.h"
#include "MakeArchive.h"
#include "foundation/Text.h"

#include "app/TerminationSignals.h"
#include "dialogs/TFormProgress.h"
#include "toolrun/ToolProcess.h"

#include <QElapsedTimer>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QVariantList>

#include <csignal>
#include <map>
#include <sys/inotify.h>
#include <unistd.h>
#include <cstdlib>

#include <gtest/gtest.h>

namespace {

// A main window with fake JDK and Android tools, a program file, one book and an opened project.
class FakeToolBuild {
public:
    // The callback fills the app folder while `app` is being constructed and already uses
    // tools_dir and tools, so both have to be declared before `app`. The variables are set in the
    // body, once the log path is known.
    explicit FakeToolBuild(const char* failingSteps)
        : app([this](const std::filesystem::path& dir) {
              tools = LayOutFakeTools(dir, tools_dir.path() / "jdk");
              WriteFile(dir / "config.ini", "java_home=" + tools.jdkFolder.string() + "\r\nkeystore_password=secret\r\n");
              WriteFile(dir / "project" / "prog1.fvm", std::string(32, ' ') + "template");
              // The & in the name makes a missing HTML escape visible in the page's messages.
              WriteFile(dir / "shelf" / "a&b.zip", "book");
          })
    {
        ::setenv("FAKE_TOOLS_LOG", tools.logPath.c_str(), 1);
        ::setenv("FAKE_TOOLS_FAIL", failingSteps, 1);
        ::setenv("XDG_CACHE_HOME", (tools_dir.path() / "cache").c_str(), 1);
        // The member `book` is constructed after `app`, so the callback above could not have set
        // it.
        book = app.AppDir() + "shelf/a&b.zip";
    }
    ~FakeToolBuild()
    {
        // Also clears the two variables that single tests set for a slow tool, so they need no
        // cleanup of their own even when an ASSERT leaves the test early.
        for (const char* name : {"FAKE_TOOLS_LOG", "FAKE_TOOLS_FAIL", "XDG_CACHE_HOME", "FAKE_TOOLS_SLOW", "FAKE_TOOLS_SLEEP"})
            ::unsetenv(name);
    }

    // Opens the project, records every text that the page's build message shows, and builds.
    std::vector<std::string> Build()
    {
        StartBuild();
        // A build that has not begun yet is not running either. Asking for a recorded tool call as
        // well keeps the wait from ending too early.
        EXPECT_TRUE(WaitUntil([&] { return ReadFakeToolCalls(tools.logPath).size() >= 1 && !app.Form().State().BuildRunning; }, 60000));
        // The condition never holds, so this just lets events run for 300 ms, and the last page
        // changes can reach the log.
        WaitUntil([] { return false; }, 300);
        std::vector<std::string> shown;
        for (const QVariant& text : RunInPage(app.Main(), QStringLiteral("window.__buildLog")).toList())
            shown.push_back(text.toString().toStdString());
        return shown;
    }

    // Starts the build without collecting its messages, for tests that act while it runs or expect
    // it to stop before any tool.
    void StartBuild()
    {
        EXPECT_TRUE(app.WaitForMainPage());
        const std::string project = app.AppDir() + "demo.fvp";
        WriteFile(project, "appid=demo\r\nsn=svc/prog1\r\nbook1=" + book + "\r\n");
        // The answer has to be queued before the menu click, because the click opens the file
        // dialog that takes it.
        app.dialogs.openAnswers.push_back(project);
        app.Form().mnuOpenClick();
        // The observer is attached after opening and before the click, so the log starts with the
        // build's first message. Each entry is the complete content at the time of the callback,
        // not the single change.
        RunInPage(app.Main(), QStringLiteral(
            "(function(){window.__buildLog=[]; var m=document.getElementById('buildmsg');"
            "new MutationObserver(function(){window.__buildLog.push(m.innerHTML);}).observe(m,{childList:true,subtree:true,characterData:true});"
            "return true;})()"));
        app.Click("Browser:buildbook");
    }

    std::string Text(const char* key) { return app.Form().GetLangText(key); }

    // The order of these members matters: they are constructed from top to bottom, and the
    // constructor's callback needs the first two.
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
    };
    // An ASSERT, because the lines below step back from the end and read the last element.
    ASSERT_EQ(shown.size(), expected.size() + 1);
    EXPECT_EQ(std::vector<std::string>(shown.begin(), shown.end() - 1), expected);
    // The success names the package and offers its folder and the phone.
    EXPECT_TRUE(shown.back().starts_with(build.Text("create_apk_success") + EscapeHtml(apk))) << shown.back();
    EXPECT_NE(shown.back().find("href=\"Browser:phone\""), std::string::npos);
    EXPECT_NE(shown.back().find("href=\"Browser:openfolder\""), std::string::npos);
    EXPECT_TRUE(build.app.dialogs.infos.empty());
    EXPECT_TRUE(std::filesystem::exists(apk));
    // The unsigned package is an intermediate file and has to be gone after a success.
    EXPECT_FALSE(std::filesystem::exists(build.app.Dir() / "book" / "demo_unsigned.apk"));
    EXPECT_EQ(ReadFakeToolCalls(build.tools.logPath).size(), 10u) << "U1, U2, U3, keystore check, A, D, P, Z, V, C";
    // The project was opened from the app folder, but the build saves it under project/, now with
    // its first version code.
    EXPECT_NE(ReadFile(build.app.Dir() / "project" / "demo.fvp").find("versioncode=1\r\n"), std::string::npos);
}

TEST(BuildLink, FailingToolShowsItsMessageAndClearsProgress)
{
    FakeToolBuild build("V");
    const std::vector<std::string> shown = build.Build();
    ASSERT_EQ(build.app.dialogs.infos.size(), 1u);
    EXPECT_EQ(build.app.dialogs.infos[0].text, build.Text("sign_fail") + "\r\n" + build.Text("run_env_problem"));
    ASSERT_FALSE(shown.empty());
    // The last change empties the message, so no progress text remains behind the error dialog.
    EXPECT_EQ(shown.back(), "");
    EXPECT_EQ(build.app.ElementHtml("buildmsg"), "");
    EXPECT_FALSE(std::filesystem::exists(build.app.Dir() / "book" / "demo_unsigned.apk"));
    EXPECT_FALSE(std::filesystem::exists(build.app.Dir() / "book" / "demo.apk"));
}

// The window shows each way a step's tool can end with that way's own cause, and no package.
TEST(BuildLink, EveryWayAStepsToolEndsShowsItsOwnCause)
{
    struct Row { const char* variable; const char* step; const char* headline; const char* cause; };
    for (const Row& row : {Row{"FAKE_TOOLS_KILL", "C", "verify_fail", "cause_killed"},
                           Row{"FAKE_TOOLS_KILL", "P", "create_apk_fail", "cause_killed"},
                           Row{"FAKE_TOOLS_FAIL", "Z", "zipalign_fail", "run_env_problem"},
                           Row{"NO_AAPT", "A", "create_resource_fail", "cause_tool_missing"}}) {
        // The constructor sets FAKE_TOOLS_FAIL to an empty string, so the row's variable has to be
        // set after it.
        FakeToolBuild build("");
        ::setenv(row.variable, row.step, 1);
        // This name is a marker of the table: the tool is made unusable by taking away its execute
        // permission.
        if (std::string(row.variable) == "NO_AAPT")
            std::filesystem::permissions(build.app.Dir() / "antools/aapt", std::filesystem::perms::owner_read);
        build.Build();
        ::unsetenv(row.variable);
        ASSERT_EQ(build.app.dialogs.infos.size(), 1u) << row.step;
        const std::string message = build.app.dialogs.infos[0].text;
        // A search backwards that starts at position 0 can match only there, so 0 means that the
        // message begins with the headline.
        EXPECT_EQ(message.rfind(build.Text(row.headline) + "\r\n", 0), 0u) << message;
        const std::string cause = build.Text(row.cause);
        // A cause text may contain the placeholder %1, which the message replaces. The part before
        // it is compared, or the whole text where there is none.
        EXPECT_NE(message.find(cause.substr(0, cause.find("%1"))), std::string::npos) << message;
        EXPECT_EQ(build.app.ElementHtml("buildmsg"), "") << row.step;
        EXPECT_FALSE(std::filesystem::exists(build.app.Dir() / "book" / "demo.apk")) << row.step;
        EXPECT_FALSE(std::filesystem::exists(build.app.Dir() / "book" / "demo_signed.apk")) << row.step;
    }
}

namespace {
// Counts the completed writes of files in one folder by name: an atomic replace (a rename onto the
// name) or a write of the file in place.
class WriteCounter {
public:
    // The non-blocking descriptor lets WritesOf take what is queued and return, where a blocking
    // read would wait for the next event.
    explicit WriteCounter(const std::filesystem::path& folder) : fd_(::inotify_init1(IN_NONBLOCK | IN_CLOEXEC))
    {
        ::inotify_add_watch(fd_, folder.c_str(), IN_MOVED_TO | IN_CLOSE_WRITE);
    }
    ~WriteCounter() { ::close(fd_); }

    // Reading the events uses them up, so the counts are kept in the map and a later call goes on
    // from there. A temporary file that is renamed counts under its own name when it is closed,
    // and once under the final name when it is moved.
    int WritesOf(const std::string& name)
    {
        // The events are read in place through a cast pointer, so the buffer needs their
        // alignment.
        alignas(inotify_event) char buffer[65536];
        for (ssize_t count; (count = ::read(fd_, buffer, sizeof buffer)) > 0;) {
            for (char* at = buffer; at < buffer + count;) {
                const auto* event = reinterpret_cast<const inotify_event*>(at);
                if (event->len)
                    ++writes_[event->name];
                // Records vary in length: the fixed part is followed by `len` bytes for the name,
                // padding included. Stepping by the fixed size alone would land inside the name.
                at += sizeof(inotify_event) + event->len;
            }
        }
        return writes_[name];
    }

private:
    int fd_;
    std::map<std::string, int> writes_;
};
}

// Open, Save and build write the project where the user saved and where the build raised the
// version code, and config.ini once for the recent project: collecting the page saves nothing.
TEST(BuildLink, OpenSaveAndBuildWriteOnlyAtTheirSavePoints)
{
    FakeToolBuild build("");
    ASSERT_TRUE(build.app.WaitForMainPage());
    const std::filesystem::path projectFolder = build.app.Dir() / "project";
    // The project is written before the watch exists, so this write is not counted. It lies in
    // project/, where the build saves too, so both saves meet in one file.
    WriteFile(projectFolder / "demo.fvp", "appid=demo\r\nsn=svc/prog1\r\nbook1=" + build.book + "\r\n");
    WriteCounter projectWrites(projectFolder);
    WriteCounter configWrites(build.app.Dir());
    build.app.dialogs.openAnswers.push_back((projectFolder / "demo.fvp").string());
    build.app.Form().mnuOpenClick();
    build.app.Form().mnuSaveClick();
    build.app.Click("Browser:buildbook");
    ASSERT_TRUE(WaitUntil([&] { return std::filesystem::exists(build.app.Dir() / "book/demo.apk") &&
                                       !build.app.Form().State().BuildRunning; }, 60000))
        << (build.app.dialogs.infos.empty() ? "no message" : build.app.dialogs.infos.back().text);
    // Any save besides these two, for example while the page is collected, would raise the count
    // to 3.
    EXPECT_EQ(projectWrites.WritesOf("demo.fvp"), 2) << "the user's save and the raised version code";
    EXPECT_EQ(configWrites.WritesOf("config.ini"), 1) << "the recent project";
}

TEST(BuildLink, ASlowToolKeepsTheWindowAliveAndCancelEndsIt)
{
    FakeToolBuild build("");
    ::setenv("FAKE_TOOLS_SLOW", "A", 1);
    ::setenv("FAKE_TOOLS_SLEEP", "30", 1);
    // The fake tool leaves its process id in this file while it runs.
    const std::filesystem::path running = build.tools.logPath.string() + ".running";

    // The build waits in its own event loop, so the checks run from a timer inside it.
    QElapsedTimer clock;
    clock.start();
    // Until the tool is seen this stays at -1, which separates the first phase of the probe from
    // the second.
    qint64 sawTool = -1;
    qint64 last = 0;
    qint64 longestGap = 0;
    int ticks = 0;
    bool cancelled = false;
    bool visible = false;
    std::string stepText;
    pid_t tool = 0;
    QTimer probe;
    // The first phase waits for the tool and notes the state of the progress window. The second
    // measures the gaps between timer calls and clicks Cancel after one second.
    QObject::connect(&probe, &QTimer::timeout, [&] {
        TFormProgress* progress = build.app.Form().ProgressWindow();
        if (sawTool < 0) {
            // The file can exist before its content does, and converting an empty text to a number
            // would throw.
            if (!progress || !std::filesystem::exists(running) || ReadFile(running).empty())
                return;
            sawTool = last = clock.elapsed();
            visible = progress->isVisible();
            stepText = progress->StepText().toStdString();
            tool = static_cast<pid_t>(std::stol(ReadFile(running)));
            return;
        }
        // A blocked event loop shows as a long gap: calls at 20, 40 and 340 ms give a longest gap
        // of 300.
        longestGap = std::max(longestGap, clock.elapsed() - last);
        last = clock.elapsed();
        ++ticks;
        // One second leaves room for about 50 calls at 20 ms each, well above the 10 required
        // below. The flag keeps the click from being repeated.
        if (!cancelled && progress && clock.elapsed() - sawTool > 1000) {
            cancelled = true;
            QTest::mouseClick(progress->CancelButton(), Qt::LeftButton);
        }
    });
    probe.start(20);
    build.StartBuild();
    ASSERT_TRUE(WaitUntil([&] { return cancelled && !build.app.Form().State().BuildRunning; }, 60000));
    probe.stop();

    EXPECT_TRUE(visible);
    EXPECT_EQ(stepText, build.Text("progress_step") + " 2/7  " + build.Text("step_compile_resources"));
    EXPECT_GE(ticks, 10) << "timers fired while the tool ran";
    EXPECT_LT(longestGap, 1000);
    EXPECT_EQ(build.app.ElementHtml("buildmsg"), build.Text("build_cancelled"));
    EXPECT_TRUE(build.app.dialogs.infos.empty());
    // An empty text means that the process is gone. The state letter follows the command name in
    // parentheses, so ") Z" marks a process that has ended but has not been reaped yet.
    const std::string toolState = ReadFile("/proc/" + std::to_string(tool) + "/stat");
    EXPECT_TRUE(toolState.empty() || toolState.find(") Z") != std::string::npos) << "the tool still runs: " << toolState;
    std::vector<std::string> left;
    for (const auto& entry : std::filesystem::directory_iterator(build.tools_dir.path() / "cache/folvane"))
        left.push_back(entry.path().filename().string());
    EXPECT_EQ(left, std::vector<std::string>{}) << "no staging folder and no lock stay behind";
}

TEST(BuildLink, ClosingTheWindowDuringABuildEndsTheToolAndTheProgram)
{
    FakeToolBuild build("");
    ::setenv("FAKE_TOOLS_SLOW", "D", 1);
    ::setenv("FAKE_TOOLS_SLEEP", "30", 1);
    const std::filesystem::path running = build.tools.logPath.string() + ".running";
    const std::filesystem::path cache = build.tools_dir.path() / "cache/folvane";
    int exitCode = -1;
    std::string toolState = "not seen";
    // Starts as true, so the test also fails if the exit callback never runs.
    bool stagingLeft = true;
    // Takes the place of the real exit, which would end the test program. The checks stand inside
    // because this is the moment the process would be gone: a tool or folder left now would stay
    // behind.
    build.app.Form().SetImmediateExit([&](int code) {
        exitCode = code;
        const pid_t tool = static_cast<pid_t>(std::stol(ReadFile(running)));
        // The kill may take a moment to show, so the state is read up to 100 times, 10 ms apart,
        // about one second in all.
        for (int tries = 0; tries < 100; ++tries) {
            toolState = ReadFile("/proc/" + std::to_string(tool) + "/stat");
            if (toolState.empty() || toolState.find(") Z") != std::string::npos)
                break;
            QTest::qSleep(10);
        }
        stagingLeft = false;
        // Plain files are ignored here: a staging area is a folder.
        for (const auto& entry : std::filesystem::directory_iterator(cache))
            stagingLeft = stagingLeft || entry.is_directory();
    });
    bool closed = false;
    QTimer probe;
    QObject::connect(&probe, &QTimer::timeout, [&] {
        // Closes the window once, and only after the tool has written its id, so the close falls
        // within a running step.
        if (!closed && std::filesystem::exists(running) && !ReadFile(running).empty()) {
            closed = true;
            build.app.Form().close();
        }
    });
    probe.start(20);
    build.StartBuild();
    ASSERT_TRUE(WaitUntil([&] { return closed && !build.app.Form().State().BuildRunning; }, 60000));

    EXPECT_EQ(exitCode, 0);
    EXPECT_TRUE(toolState.empty() || toolState.find(") Z") != std::string::npos) << "the tool still runs: " << toolState;
    EXPECT_FALSE(stagingLeft);
}

TEST(TerminationSignals, EndTheRunningToolsAtOnceAndThenTheProgram)
{
    int received = 0;
    // This has to exist before the signal is raised, since the default action of SIGTERM would end
    // the test program.
    TerminationSignals endOnSignal([&](int signal) { received = signal; });
    ToolProcess tool;
    ASSERT_TRUE(tool.Start("/bin/sleep", {"60"}, {}));
    ::raise(SIGTERM);
    ASSERT_TRUE(WaitUntil([&] { return received != 0; }, 5000));
    EXPECT_EQ(received, SIGTERM);
    // Poll with 0 does not wait, so WaitUntil can keep handling events between the attempts.
    EXPECT_TRUE(WaitUntil([&] { return tool.Poll(0); }, 5000)) << "the tool outlived the signal";
}

TEST(BuildLink, ThePasswordBoxStoresThePasswordAndTheBuildGoesOn)
{
    FakeToolBuild build("");
    // Replaces the configuration with one that has no password, so the build has to ask for it.
    WriteFile(build.app.Dir() / "config.ini", "java_home=" + build.tools.jdkFolder.string() + "\r\n");
    ::setenv("FAKE_KEYSTORE_PASSWORD", "from the service", 1);
    build.app.dialogs.passwordAnswers = {std::string("from the service")};
    build.Build();
    ::unsetenv("FAKE_KEYSTORE_PASSWORD");
    EXPECT_EQ(build.app.dialogs.passwordPrompts, std::vector<std::string>{build.Text("ask_keystore_password")});
    EXPECT_TRUE(build.app.dialogs.infos.empty());
    EXPECT_TRUE(std::filesystem::exists(build.app.Dir() / "book/demo.apk"));
    EXPECT_NE(ReadFile(build.app.Dir() / "config.ini").find("keystore_password=from the service\r\n"), std::string::npos);
    // The file now holds a password, so its owner alone may read and write it. The mask leaves
    // special bits out of the comparison.
    EXPECT_EQ(std::filesystem::status(build.app.Dir() / "config.ini").permissions() & std::filesystem::perms::all,
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
}

TEST(BuildLink, EachFailureNamesItsOwnCause)
{
    struct Case { const char* failing; const char* said; const char* failureKey; std::vector<const char*> causeKeys; };
    const std::vector<Case> cases{
        {"V", "java.io.IOException: Keystore was tampered with, or password was incorrect", "sign_fail",
         {"cause_wrong_password"}},
        {"A", "ERROR: Failure processing PNG image /c/res/drawable-hdpi/tomelet.png", "create_resource_fail",
         {"cause_bad_image", "field_bookicon_h"}},
        {"P", "java.io.FileNotFoundException: /app/book/demo_unsigned.apk (Read-only file system)", "create_apk_fail",
         {"cause_read_only"}},
    };
    // The tool's words are set before each window is built, and the fixture does not clear this
    // variable, hence the unset after the loop.
    for (const Case& c : cases) {
        ::setenv("FAKE_TOOLS_SAY", c.said, 1);
        FakeToolBuild build(c.failing);
        build.Build();
        std::string expected = build.Text(c.failureKey) + "\r\n";
        // The cause texts follow each other without a separator. For step A this gives the failure
        // text, a line break, the bad image cause and then the name of the icon field, which was
        // derived from drawable-hdpi in the tool's words.
        for (const char* key : c.causeKeys)
            expected += build.Text(key);
        ASSERT_EQ(build.app.dialogs.infos.size(), 1u) << c.failing;
        EXPECT_EQ(build.app.dialogs.infos[0].text, expected) << c.failing;
    }
    ::unsetenv("FAKE_TOOLS_SAY");
}

TEST(BuildLink, TheSuccessPutsThePackageOnThePhoneThatAdbLists)
{
    FakeToolBuild build("");
    build.Build();
    const std::string apk = build.app.AppDir() + "book/demo.apk";
    ASSERT_TRUE(std::filesystem::exists(apk));
    // A stand-in adb first on the PATH: one phone, which takes the package.
    TempDir bin;
    // The script appends its arguments to a file beside itself, answers "devices" with one
    // attached phone and answers "-s" with Success.
    WriteFile(bin.path() / "adb", "#!/bin/sh\necho \"$@\" >> \"$(dirname \"$0\")/calls\"\n"
                                  "[ \"$1\" = devices ] && printf 'List of devices attached\\nR58M123\\tdevice\\n\\n'\n"
                                  "[ \"$1\" = -s ] && echo Success\nexit 0\n");
    std::filesystem::permissions(bin.path() / "adb", std::filesystem::perms::owner_all);
    // The old value is copied, because setenv may invalidate the pointer that getenv returned.
    const std::string path = std::getenv("PATH");
    ::setenv("PATH", (bin.path().string() + ":" + path).c_str(), 1);
    build.app.Click("Browser:phone");
    // The result is kept and checked only after PATH is restored. An ASSERT here would leave the
    // test with the changed PATH.
    const bool shown = WaitUntil([&] { return Contains(build.app.ElementHtml("phonemsg"), "R58M123"); }, 20000);
    ::setenv("PATH", path.c_str(), 1);
    ASSERT_TRUE(shown) << build.app.ElementHtml("phonemsg");
    EXPECT_EQ(build.app.ElementHtml("phonemsg"), build.Text("phone_installed") + "R58M123");
    // The phone's serial from the first call has to appear in the second, and -r replaces an
    // installed package while keeping its data.
    EXPECT_EQ(ReadFile(bin.path() / "calls"), "devices\n-s R58M123 install -r " + apk + "\n");

    // A second build lists the first as an earlier one.
    build.app.Click("Browser:buildbook");
    // After the second build the packages carry numbers: the page lists demo-1.apk, and demo-2.apk
    // is the new one.
    ASSERT_TRUE(WaitUntil([&] { return Contains(build.app.ElementHtml("buildmsg"), "demo-1.apk"); }, 60000));
    EXPECT_TRUE(std::filesystem::exists(build.app.Dir() / "book" / "demo-2.apk"));
}

namespace {

// A book of text in UTF-8, as an English or a modern Chinese editor writes it.
std::string Utf8Book(const std::filesystem::path& folder)
{
    const std::string path = (folder / "utf8.zip").string();
    MakeArchive(path, {{"01.txt", "第一章　春\r\n春天来了，山上的花一朵一朵开了，小河里的水也慢慢暖和起来。孩子们在田野里奔跑，笑声传得很远。\r\n"}});
    return path;
}

}

TEST(BuildLink, ABookInAnotherEncodingStopsTheBuildWithTheOfferToSwitch)
{
    FakeToolBuild build("");
    // StartBuild writes this path into the project, so the book has to be exchanged before that
    // call.
    build.book = Utf8Book(build.tools_dir.path());
    build.StartBuild();
    // Said on the page before any tool runs, never over a progress window.
    ASSERT_TRUE(WaitUntil([&] { return Contains(build.app.ElementHtml("buildmsg"), "Browser:buildbook;encoding:UTF-8"); }))
        << build.app.ElementHtml("buildmsg");
    const std::string message = build.app.ElementHtml("buildmsg");
    EXPECT_NE(message.find(EscapeHtml(build.Text("prebuild_encoding"))), std::string::npos) << message;
    EXPECT_NE(message.find(EscapeHtml(build.book)), std::string::npos) << message;
    EXPECT_NE(message.find("Browser:buildbook;keep-encoding"), std::string::npos) << message;
    // The build stopped before its first tool, so the user can choose without waiting and nothing
    // has to be undone.
    EXPECT_TRUE(ReadFakeToolCalls(build.tools.logPath).empty());
    EXPECT_EQ(build.app.Form().ProgressWindow(), nullptr);
    // The offer alone changes nothing: the chosen encoding stays until the link is clicked.
    EXPECT_TRUE(build.app.Checked("lang_cn"));

    // Switching builds at once, in the book's encoding.
    build.app.Click("Browser:buildbook;encoding:UTF-8");
    const std::string apk = build.app.AppDir() + "book/demo.apk";
    ASSERT_TRUE(WaitUntil([&] { return std::filesystem::exists(apk) && !build.app.Form().State().BuildRunning; }, 60000));
    EXPECT_TRUE(build.app.Checked("lang_utf8"));
    EXPECT_FALSE(build.app.Checked("lang_cn"));
    // The switch is saved with the project, so the next build does not ask again.
    EXPECT_NE(ReadFile(build.app.Dir() / "project" / "demo.fvp").find("lang_utf8=True\r\n"), std::string::npos);
    EXPECT_TRUE(build.app.ElementHtml("buildmsg").starts_with(build.Text("create_apk_success"))) << build.app.ElementHtml("buildmsg");
    EXPECT_TRUE(build.app.dialogs.questions.empty());
}

TEST(BuildLink, ABuildInTheChosenEncodingAllTheSameIsNeverPlainlyDone)
{
    FakeToolBuild build("");
    build.book = Utf8Book(build.tools_dir.path());
    build.StartBuild();
    ASSERT_TRUE(WaitUntil([&] { return Contains(build.app.ElementHtml("buildmsg"), "keep-encoding"); }));
    build.app.Click("Browser:buildbook;keep-encoding");
    const std::string apk = build.app.AppDir() + "book/demo.apk";
    ASSERT_TRUE(WaitUntil([&] { return std::filesystem::exists(apk) && !build.app.Form().State().BuildRunning; }, 60000));
    // The package can exist before the page shows the final message, so events run a little longer
    // before it is read.
    WaitUntil([] { return false; }, 300);
    const std::string message = build.app.ElementHtml("buildmsg");
    // The message opens with the warned text in place of the plain success, and the warning itself
    // follows in a list.
    EXPECT_TRUE(message.starts_with(build.Text("create_apk_warned"))) << message;
    EXPECT_EQ(message.find(build.Text("create_apk_success")), std::string::npos) << message;
    EXPECT_NE(message.find("<ul class=\"warnings\"><li>"), std::string::npos) << message;
    EXPECT_TRUE(build.app.Checked("lang_cn"));
}

TEST(BookChooser, AChosenBookInAnotherEncodingIsNamedAtOnceWithTheOfferToSwitch)
{
    FakeToolBuild build("");
    ASSERT_TRUE(build.app.WaitForMainPage());
    const std::string book = Utf8Book(build.tools_dir.path());
    build.app.dialogs.openAnswers.push_back(book);
    // The click opens the file dialog, which takes the answer queued above and puts the book in
    // the first place.
    build.app.Click("Browser:file:1");
    ASSERT_TRUE(WaitUntil([&] { return Contains(build.app.ElementHtml("bookmsg"), "Browser:encoding:UTF-8"); }))
        << build.app.ElementHtml("bookmsg");
    EXPECT_NE(build.app.ElementHtml("bookmsg").find(EscapeHtml(book)), std::string::npos);
    build.app.Click("Browser:encoding:UTF-8");
    ASSERT_TRUE(WaitUntil([&] { return build.app.Checked("lang_utf8"); }));
    EXPECT_FALSE(build.app.Checked("lang_cn"));
    // The notice goes away once the encoding fits, and the page may need a moment for that.
    EXPECT_TRUE(WaitUntil([&] { return build.app.ElementHtml("bookmsg").empty(); }));
    // Choosing a book and switching its encoding start no build.
    EXPECT_TRUE(ReadFakeToolCalls(build.tools.logPath).empty());
}
