/*
 * Checks how JarClassPath turns the Class-Path of a jar's manifest into a list of file paths. Each
 * test packs a small manifest with MakeArchive and compares the result; an absent entry, manifest
 * or jar gives an empty list, not an error.
 */
#include "MakeArchive.h"
#include "TempDir.h"
#include "packaging/JarClassPath.h"

#include <gtest/gtest.h>

TEST(JarClassPath, TheMainSectionsClassPathIsResolvedAgainstTheJarsFolder)
{
    TempDir temp;
    const std::string jar = (temp.path() / "lib" / "dx.jar").string();
    // A line that starts with a blank continues the one before, so "dexli" and " b2.jar" join to
    // dexlib2.jar. The key is matched whatever its case, and the Class-Path after the empty line
    // belongs to the dx/ section and must not be picked up.
    MakeArchive(jar, {{"META-INF/MANIFEST.MF",
                       "Manifest-Version: 1.0\r\nMain-Class: dx.Main\r\nclass-path: asm.jar /usr/share/java/dexli\r\n"
                       " b2.jar ../guava.jar\r\n\r\nName: dx/\r\nClass-Path: not-of-the-main-section.jar\r\n"}});
    // Relative names start from the jar's own folder, so ../guava.jar leaves lib and comes back
    // without the "..", while the absolute path stays as it is.
    EXPECT_EQ(JarClassPath(jar), (std::vector<std::string>{(temp.path() / "lib" / "asm.jar").string(),
                                                           "/usr/share/java/dexlib2.jar",
                                                           (temp.path() / "guava.jar").string()}));
}

TEST(JarClassPath, WhatNamesNoClassPathGivesNone)
{
    TempDir temp;
    const std::string jar = (temp.path() / "dx.jar").string();
    MakeArchive(jar, {{"META-INF/MANIFEST.MF", "Manifest-Version: 1.0\nMain-Class: dx.Main\n"}});
    EXPECT_TRUE(JarClassPath(jar).empty()) << "a manifest without one";
    MakeArchive(jar, {{"dx/Main.class", "class"}});
    EXPECT_TRUE(JarClassPath(jar).empty()) << "a jar without a manifest";
    WriteFile(jar, "no archive");
    EXPECT_TRUE(JarClassPath(jar).empty()) << "no jar";
    EXPECT_TRUE(JarClassPath((temp.path() / "missing.jar").string()).empty());
}
