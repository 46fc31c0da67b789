#pragma once

#include "apkbuild/DexCache.h"
#include "apkbuild/UnsealedTemplateCache.h"
#include "toolrun/JavaCheck.h"
#include "toolrun/ToolLauncher.h"

// What the builds of one window, or of one command-line batch, share so that a second build
// repeats nothing it need not: the tool launcher with its warm JVM, the JDK found answering, the
// unsealed template and its dex.
struct BuildTools {
    ToolLauncher launcher;
    RememberedJavaCheck java;
    DexCache dex;
    UnsealedTemplateCache unsealed;
};
