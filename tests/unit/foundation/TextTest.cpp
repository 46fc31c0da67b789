/*
 * Checks trimming, caseless comparison, replacement and HTML escaping on short strings.
 */
#include "foundation/Text.h"

#include <gtest/gtest.h>

TEST(Text, TrimControlsRemovesCodesUpTo32Only)
{
    // The length 12 takes in the closing NUL, which is trimmed too.
    EXPECT_EQ(TrimControls(std::string(" \t\r\n\x01 a b \x1f\0", 12)), "a b");
    EXPECT_EQ(TrimControls("\xe4\xb8\xad "), "\xe4\xb8\xad");
    EXPECT_EQ(TrimControls("   "), "");
}

TEST(Text, CaseInsensitiveTestsAndReplacement)
{
    EXPECT_TRUE(ContainsNoCase("x browser:FILE:1", "Browser:file:"));
    EXPECT_FALSE(ContainsNoCase("Browse:", "Browser:"));
    EXPECT_TRUE(EqualsNoCase("RecentProject", "recentproject"));
    // Inserted text is not searched again, or this replacement would never end.
    EXPECT_EQ(ReplaceAll("a&b&&c", "&", "&&"), "a&&b&&&&c");
    EXPECT_EQ(EscapeHtml("<a href=\"x\">&</a>"), "&lt;a href=&quot;x&quot;&gt;&amp;&lt;/a&gt;");
}
