#include "CompiledTemplate.h"
#include "TempDir.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace fs = std::filesystem;

namespace {

// A stand-in compiler that leaves one file and counts its runs.
struct Compiler {
    int runs = 0;
    void operator()(const fs::path& made)
    {
        ++runs;
        WriteFile(made / "Reader.class", "compiled");
    }
};

}

TEST(CompiledTemplate, CompilesOncePerSourcesAndAgainWhenTheyChange)
{
    TempDir folder;
    const fs::path sources = folder.path() / "sources";
    WriteFile(sources / "java/Reader.java", "class Reader {}");
    CompiledTemplate compiled(folder.path() / "compiled");
    Compiler compiler;
    std::vector<fs::path> used;
    const auto use = [&used](const fs::path& template_) {
        EXPECT_EQ(ReadFile(template_ / "Reader.class"), "compiled");
        used.push_back(template_);
    };

    const std::string first = SourcesDigest(sources, {});
    compiled.Use(first, std::ref(compiler), use);
    compiled.Use(first, std::ref(compiler), use);
    EXPECT_EQ(compiler.runs, 1);

    WriteFile(sources / "java/Reader.java", "class Reader { int page; }");
    const std::string second = SourcesDigest(sources, {});
    ASSERT_NE(second, first);
    compiled.Use(second, std::ref(compiler), use);
    EXPECT_EQ(compiler.runs, 2);
    ASSERT_EQ(used.size(), 3u);
    EXPECT_FALSE(fs::exists(used[0])) << "the template of the old sources goes";

    // A failed compile leaves nothing behind and is tried again.
    const auto failing = [](const fs::path& made) {
        WriteFile(made / "half.class", "");
        throw std::runtime_error("javac failed");
    };
    WriteFile(sources / "java/Reader.java", "class Reader {");
    const std::string broken = SourcesDigest(sources, {});
    EXPECT_THROW(compiled.Use(broken, failing, use), std::runtime_error);
    EXPECT_FALSE(fs::exists(folder.path() / "compiled" / broken));
    compiled.Use(broken, std::ref(compiler), use);
    EXPECT_EQ(compiler.runs, 3);
}

TEST(CompiledTemplate, TheDigestFollowsEveryInput)
{
    TempDir folder;
    const fs::path sources = folder.path() / "sources";
    const fs::path library = folder.path() / "android.jar";
    const auto reset = [&] {
        fs::remove_all(sources);
        WriteFile(sources / "java/Reader.java", "class Reader {}");
        WriteFile(sources / "res/values/strings.xml", "<resources/>");
        WriteFile(library, "classes");
    };
    reset();
    const std::string original = SourcesDigest(sources, {library});
    EXPECT_EQ(SourcesDigest(sources, {library}), original);
    const std::pair<const char*, std::function<void()>> changes[] = {
        {"a source's bytes", [&] { WriteFile(sources / "java/Reader.java", "class Reader {} "); }},
        {"a source's name", [&] { fs::rename(sources / "java/Reader.java", sources / "java/Pager.java"); }},
        {"a new source", [&] { WriteFile(sources / "java/Extra.java", ""); }},
        {"the class library", [&] { WriteFile(library, "more classes"); }},
        {"no class library", [&] { fs::remove(library); }},
    };
    for (const auto& [change, make] : changes) {
        reset();
        make();
        EXPECT_NE(SourcesDigest(sources, {library}), original) << change;
    }
}
