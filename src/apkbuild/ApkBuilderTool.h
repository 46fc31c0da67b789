#pragma once

// The APK builder (antools/lib/sdklib.jar, Debian's sdklib), as the build runs it:
//   java -classpath <antools>/lib/sdklib.jar com.android.sdklib.build.ApkBuilderMain <apk>
//        -u -z <resources.ap_> -f <classes.dex> -rf <folder>
// -u leaves the package unsigned, -z adds the entries of an archive as they are (stored ones stay
// stored), -f adds one file, -rf a folder's files. It exits with 0 when it wrote the package; it
// drops names it takes for source files, which the build checks for afterwards.
namespace apk_builder_tool {
inline constexpr const char* kJar = "lib/sdklib.jar";
inline constexpr const char* kMainClass = "com.android.sdklib.build.ApkBuilderMain";
}
