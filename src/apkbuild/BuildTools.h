#pragma once

#include "apkbuild/DexCache.h"
#include "toolrun/ToolLauncher.h"

// What the builds of one window, or of one command-line batch, share so that a second build
// repeats nothing it need not: the tool launcher with its warm JVM, and the template's dex.
struct BuildTools {
    ToolLauncher launcher;
    DexCache dex;
};
