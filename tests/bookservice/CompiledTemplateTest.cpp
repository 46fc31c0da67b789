/*
 * Exercises a cache of compiled templates keyed by a digest of their sources, the digest itself,
 * and a pool of signing keys. CompiledTemplate::Use takes the digest, a compile step that fills a
 * folder and a use step that reads the result; a counting fake replaces javac, so the run count
 * tells a cached template from a new one. The digest is tested by changing one input at a time.
 * The pool's keys are opened with the openssl command and compared by modulus.
 */
#include "CompiledTemplate.h"
#include "ProcessRunner.h"
#include "SigningKey.h"
#include "TempDir.h"

#include <gtest/gtest.h>

#include <set>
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
    // std::ref hands over this very object; a copied Compiler would count its runs where the test
    // cannot see them.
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
        // One file is written before the throw, so that the failed step has something for Use to
        // clear away.
        WriteFile(made / "half.class", "");
        throw std::runtime_error("javac failed");
    };
    WriteFile(sources / "java/Reader.java", "class Reader {");
    const std::string broken = SourcesDigest(sources, {});
    EXPECT_THROW(compiled.Use(broken, failing, use), std::runtime_error);
    // The template's folder would bear the digest as its name; one left here could pass for a
    // finished template on the next Use.
    EXPECT_FALSE(fs::exists(folder.path() / "compiled" / broken));
    // The same digest with a working compiler now succeeds. The failing lambda does not touch the
    // counter, so this is run three.
    compiled.Use(broken, std::ref(compiler), use);
    EXPECT_EQ(compiler.runs, 3);
}

TEST(CompiledTemplate, TheDigestFollowsEveryInput)
{
    TempDir folder;
    const fs::path sources = folder.path() / "sources";
    const fs::path library = folder.path() / "android.jar";
    const auto reset = [&] {
        // Clearing the whole tree also removes renamed and added files, which rewriting the two
        // sources would leave behind for the next case.
        fs::remove_all(sources);
        WriteFile(sources / "java/Reader.java", "class Reader {}");
        WriteFile(sources / "res/values/strings.xml", "<resources/>");
        WriteFile(library, "classes");
    };
    reset();
    const std::string original = SourcesDigest(sources, {library});
    // Unchanged input has to repeat the digest, or the inequalities below would prove nothing.
    EXPECT_EQ(SourcesDigest(sources, {library}), original);
    // The edits are as small as one added space, a new name for the same bytes, or an empty file.
    // An absent library must still give a digest, not an exception.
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

TEST(SigningKeyPool, EveryKeyIsNewAndOpensWithItsPassword)
{
    // More keys than are kept ready, taken at once: some made ahead, some on the spot, none twice.
    SigningKeyPool pool(2);
    TempDir folder;
    std::set<std::string> moduli;
    for (const char* appId : {"first", "second", "third"}) {
        const fs::path file = folder.path() / (std::string(appId) + ".p12");
        WriteFile(file, pool.NewKeyPkcs12(appId, "jggyn6194", "secret-" + std::string(appId)));
        // The shell gets - as $0 and the file as $1, so the path is not pasted into the script.
        // The exit code is that of the x509 step, which fails when the pkcs12 step passes no
        // certificate on.
        const ToolResult opened = RunProcess({{"/bin/sh", "-c",
                                               "openssl pkcs12 -in \"$1\" -passin env:PASSWORD -nodes | openssl x509 -noout -subject -modulus",
                                               "-", file.string()},
                                              {"PASSWORD=secret-" + std::string(appId)}});
        ASSERT_EQ(opened.exitCode, 0) << opened.output;
        EXPECT_NE(opened.output.find("subject=O = Quirel Reader, CN = " + std::string(appId) + "\n"), std::string::npos) << opened.output;
        // A repeated key would collapse in the set and leave fewer than three entries. Output
        // without the Modulus= mark makes substr throw.
        moduli.insert(opened.output.substr(opened.output.find("Modulus=")));
    }
    EXPECT_EQ(moduli.size(), 3u);
}
