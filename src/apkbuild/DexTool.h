#pragma once

// The class-to-dex converter (antools/lib/dx.jar, tools/dx), as the build runs it:
//   java -jar <antools>/lib/dx.jar --dex --output=<classes.dex> <classes folder>
// It exits with 0 when it wrote the dex file. In the tool host it converts in the host's own JVM
// (the host sets DX_IN_PROCESS=1 for it).
namespace dex_tool {
inline constexpr const char* kJar = "lib/dx.jar";
inline constexpr const char* kDexMode = "--dex";
inline constexpr const char* kOutputOption = "--output=";
}
