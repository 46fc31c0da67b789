/*
 * Runs ParseBuildArguments and AsksForCommandLineBuild on plain word lists, without starting a
 * program. The first test sends a table of command lines through the parser and compares the whole
 * result with each row. The later ones check which words ask for a build without a window, and the
 * fields the table leaves out, such as the service and the strict flag. A parse returns the
 * arguments together with an optional problem, so the tests can also see what was collected around
 * a bad word.
 */
#include "cli/BuildArguments.h"

#include <gtest/gtest.h>

TEST(BuildArguments, ReadsProjectsAndOptionsWhereverTheyStand)
{
    // The rows below fill these members by position, so a member that is added or moved here
    // shifts the meaning of each row.
    struct Case {
        const char* name;
        std::vector<std::string> words;
        std::vector<std::string> projects;
        std::string appDir, outDir;
        bool json;
        std::string problemKey, problemWord;
    };
    const std::vector<Case> cases{
        {"one project", {"--build", "a.fvp"}, {"a.fvp"}, "", "", false, "", ""},
        {"batch with every option", {"--build", "a.fvp", "--app-dir", "/app", "b.fvp", "--out=/out", "--json"},
         {"a.fvp", "b.fvp"}, "/app", "/out", true, "", ""},
        {"options first", {"--json", "--out", "o", "--build", "a.fvp"}, {"a.fvp"}, "", "o", true, "", ""},
        {"after -- every word is a project", {"--build", "--", "--json", "-x.fvp"}, {"--json", "-x.fvp"}, "", "", false, "", ""},
        {"no project", {"--build", "--json"}, {}, "", "", true, "cli_no_project", ""},
        {"option without its folder", {"--build", "a.fvp", "--out"}, {"a.fvp"}, "", "", false, "cli_missing_value", "--out"},
        {"empty folder after =", {"--build", "a.fvp", "--app-dir="}, {"a.fvp"}, "", "", false, "cli_missing_value", "--app-dir"},
        // The password never travels on a command line, where every user of the machine can read it.
        {"unknown option", {"--build", "a.fvp", "--keystore-password", "x"}, {"a.fvp", "x"}, "", "", false,
         "cli_unknown_option", "--keystore-password"},
        {"the first problem is named", {"--build", "--bogus", "--other"}, {}, "", "", false, "cli_unknown_option", "--bogus"},
        {"a prefix of an option is no option", {"--build", "--app-directory=/x", "a.fvp"}, {"a.fvp"}, "", "", false,
         "cli_unknown_option", "--app-directory=/x"},
    };
    // A problem does not stop the reading. With --keystore-password followed by x, the option is
    // reported as unknown, and because an unknown option takes no value, x still ends up among the
    // projects.
    for (const Case& c : cases) {
        const ParsedBuildArguments parsed = ParseBuildArguments(c.words);
        EXPECT_EQ(parsed.arguments.projects, c.projects) << c.name;
        EXPECT_EQ(parsed.arguments.appDir, c.appDir) << c.name;
        EXPECT_EQ(parsed.arguments.outDir, c.outDir) << c.name;
        EXPECT_EQ(parsed.arguments.json, c.json) << c.name;
        // An empty key in a row stands for no problem. The optional is tested first because
        // reading through an empty one is undefined.
        EXPECT_EQ(parsed.problem ? parsed.problem->key : "", c.problemKey) << c.name;
        EXPECT_EQ(parsed.problem ? parsed.problem->word : "", c.problemWord) << c.name;
    }
}

TEST(BuildArguments, OnlyTheBuildFlagAsksForABuildWithoutAWindow)
{
    EXPECT_TRUE(AsksForCommandLineBuild({"--json", "--build", "a.fvp"}));
    EXPECT_FALSE(AsksForCommandLineBuild({}));
    // The flag counts as a whole word, so one with a value joined to it by = does not ask for a
    // build.
    EXPECT_FALSE(AsksForCommandLineBuild({"--build=a.fvp"}));
    EXPECT_FALSE(AsksForCommandLineBuild({"-platform", "offscreen"}));
}

TEST(BuildArguments, TheRequestTakesAServiceAndTheBuildIsStrictOnDemand)
{
    const ParsedBuildArguments request = ParseBuildArguments({"--request", "a.fvp", "--service=https://svc/", "b.fvp", "--json"});
    EXPECT_FALSE(request.problem);
    EXPECT_TRUE(request.arguments.request);
    EXPECT_EQ(request.arguments.service, "https://svc/");
    EXPECT_EQ(request.arguments.projects, (std::vector<std::string>{"a.fvp", "b.fvp"}));
    EXPECT_TRUE(AsksForCommandLineBuild({"--request", "a.fvp"}));
    // After -- the word --request is a project name and no longer chooses the mode.
    EXPECT_FALSE(AsksForCommandLineBuild({"--", "--request"}));

    const ParsedBuildArguments strict = ParseBuildArguments({"--build", "--strict", "a.fvp"});
    EXPECT_FALSE(strict.problem);
    EXPECT_TRUE(strict.arguments.strict);
    EXPECT_FALSE(strict.arguments.request);

    const ParsedBuildArguments both = ParseBuildArguments({"--build", "--request", "a.fvp"});
    // This has to be an ASSERT, since the next line reads through the optional.
    ASSERT_TRUE(both.problem);
    EXPECT_EQ(both.problem->key, "cli_two_modes");
    EXPECT_EQ(ParseBuildArguments({"--request", "a.fvp", "--service"}).problem->key, "cli_missing_value");
}
