/*
 * Checks the list of recent projects kept in two configuration keys: RecentProject holds the
 * latest path and RecentProjects a list joined with "|". Reading puts the single key first and
 * adds the list without repeats.
 */
#include "project/RecentProjects.h"
#include "foundation/KeyValueList.h"

#include <gtest/gtest.h>

TEST(RecentProjects, TheLatestFirstWithoutRepeatsAndAtMostEight)
{
    KeyValueList config;
    EXPECT_TRUE(RecentProjects(config).empty());
    EXPECT_TRUE(RememberRecentProject(config, "/p/a.fvp"));
    EXPECT_TRUE(RememberRecentProject(config, "/p/b.fvp"));
    // The result tells whether the configuration changed: b is already first, so there is nothing
    // to write. Remembering a again moves it to the front.
    EXPECT_FALSE(RememberRecentProject(config, "/p/b.fvp"));
    EXPECT_TRUE(RememberRecentProject(config, "/p/a.fvp"));
    EXPECT_EQ(config.GetValue("RecentProject"), "/p/a.fvp");
    EXPECT_EQ(config.GetValue("RecentProjects"), "/p/a.fvp|/p/b.fvp");
    // Ten more paths push out a and b as well as 0 and 1, leaving 9 down to 2, which is eight.
    for (int n = 0; n < 10; ++n)
        RememberRecentProject(config, "/p/" + std::to_string(n) + ".fvp");
    const std::vector<std::string> shown = RecentProjects(config);
    ASSERT_EQ(shown.size(), kRecentProjectsShown);
    EXPECT_EQ(shown.front(), "/p/9.fvp");
    EXPECT_EQ(shown.back(), "/p/2.fvp");
}

TEST(RecentProjects, TheSingleKeyStaysTheFirstEntry)
{
    // A configuration from before the list, or RecentProject set by hand.
    KeyValueList config;
    config.SetValue("RecentProject", "/old/one.fvp");
    EXPECT_EQ(RecentProjects(config), std::vector<std::string>{"/old/one.fvp"});
    // The empty entry and the second b are dropped, and the single key moves ahead of b although
    // the list names it later.
    config.SetValue("RecentProjects", "/p/b.fvp||/old/one.fvp|/p/b.fvp");
    EXPECT_EQ(RecentProjects(config), (std::vector<std::string>{"/old/one.fvp", "/p/b.fvp"}));
    // A path holding the separator is remembered in RecentProject alone.
    EXPECT_TRUE(RememberRecentProject(config, "/p/a|b.fvp"));
    EXPECT_EQ(RecentProjects(config), (std::vector<std::string>{"/p/a|b.fvp", "/p/b.fvp", "/old/one.fvp"}));
}
