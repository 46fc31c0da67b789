// Runs ten-book builds against the fake tools and prints how long Folvane's own work took per build
// (everything but the tool runs) next to the time spent in the tools.
#include "BuildTestDoubles.h"
#include "FakeTools.h"
#include "PictureHeaders.h"
#include "apkbuild/BuildSession.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

namespace {
// The report below says ten books in its own words, so that text has to change together with this
// number.
constexpr int kBooks = 10;

// Writes the header followed by `bytes` filler characters and returns the path, so that a call can
// stand directly as a project value.
std::string SampleFile(const fs::path& path, std::size_t bytes, const std::string& header = {})
{
    WriteFile(path, header + std::string(bytes, 'x'));
    return path.string();
}

// Counting in double keeps the fraction, so 1500 microseconds give 1.5 and not 1.
double Milliseconds(Clock::duration duration)
{
    return std::chrono::duration<double, std::milli>(duration).count();
}
}

int main(int argc, char** argv)
{
    const int builds = argc > 1 ? std::atoi(argv[1]) : 10;
    TempDir temp;
    const fs::path appDir = temp.path() / "app";
    fs::create_directories(appDir);
    const FakeToolSetup tools = LayOutFakeTools(appDir, temp.path() / "jdk");
    ::setenv("FAKE_TOOLS_LOG", tools.logPath.c_str(), 1);
    ::setenv("XDG_CACHE_HOME", (temp.path() / "cache").c_str(), 1);

    AppState state;
    state.AppDir = appDir.string() + "/";
    FillLanguageTable(state);
    state.Config.SetValue("java_home", tools.jdkFolder.string());
    // With the password in the configuration the build has no need to ask. The observer has no
    // answers prepared and would return none.
    state.Config.SetValue("keystore_password", "bench");
    state.Project.SetValue("appid", "bench");
    state.Project.SetValue("sn", "svc/bench");
    SampleFile(appDir / "project/bench.fvm", 64 * 1024);
    for (int n = 1; n <= kBooks; ++n)
        state.Project.SetValue("book" + std::to_string(n), SampleFile(temp.path() / ("book" + std::to_string(n) + ".epub"), 512 * 1024));
    // Each picture starts with a PNG header for 192 by 192 pixels, and the rest is filler.
    for (const char* key : {"bookicon_h", "bookicon_m", "bookicon_l", "bookbg", "bookcover"})
        state.Project.SetValue(key, SampleFile(temp.path() / (std::string(key) + ".png"), 32 * 1024, picture::Png(192, 192)));

    // The tools' time is what the build spends waiting for them.
    class TimingObserver : public RecordingBuildObserver {
    public:
        // Measures just the wait. Preparing and starting a tool therefore counts as Folvane's own
        // time.
        void WaitFor(RunningTool& tool) override
        {
            const auto start = Clock::now();
            RecordingBuildObserver::WaitFor(tool);
            toolTime += Clock::now() - start;
            ++toolRuns;
        }
        Clock::duration toolTime{};
        int toolRuns = 0;
    } observer;

    const auto start = Clock::now();
    BuildOutcome outcome;
    for (int i = 0; i < builds; ++i) {
        // A fresh log for each build keeps the file from growing over the rounds.
        fs::remove(tools.logPath);
        // The session is new in each round, while the observer is shared and adds up the times of
        // all rounds.
        BuildSession session(observer);
        outcome = session.Build(state);
        // Carries the raised version code into the next build, so that each round continues from
        // the one before.
        if (!observer.versionCodes.empty())
            state.Project.SetValue("versioncode", observer.versionCodes.back());
    }
    const Clock::duration total = Clock::now() - start;
    const Clock::duration toolTime = observer.toolTime;
    const int toolRuns = observer.toolRuns;

    if (!outcome.Succeeded() || !fs::exists(appDir / "book/bench.apk")) {
        std::fprintf(stderr, "a build failed: %s\n", outcome.message.empty() ? "no package" : outcome.message.c_str());
        return 1;
    }
    // The runs are summed over all builds: 100 runs in 10 builds print as 10.
    std::printf("builds: %d, ten books each, %d tool runs per build\n", builds, toolRuns / builds);
    // What is left after taking off the waits is shared among the builds: 5000 ms in total with
    // 4000 ms of waiting over 10 builds prints 100.0.
    std::printf("folvane's own time per build: %.1f ms\n", Milliseconds(total - toolTime) / builds);
    std::printf("fake tools' time per build:   %.1f ms\n", Milliseconds(toolTime) / builds);
    return 0;
}
