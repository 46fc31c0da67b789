#pragma once

// The APK builder (antools/lib/sdklib.jar, tools/apkbuilder, with the Android SDK's command line), as
// the build runs it:
//   java -classpath <antools>/lib/sdklib.jar com.android.sdklib.build.ApkBuilderMain <apk>
//        -u -z <resources.ap_> -f <classes.dex> -rf <folder>
// -u leaves the package unsigned, -z adds the entries of an archive as they are (stored ones stay
// stored), -f adds one file, -rf a folder's files. It exits with 0 when it wrote the package; it
// drops names it takes for source files, which the build checks for afterwards.
// The unpack tool and the builder share an index named by kBookSourcesVariable: where each book
// file's deflated stream lies in its book, so that the builder copies it instead of compressing
// the file again (an SDK's builder ignores it).
namespace apk_builder_tool {
inline constexpr const char* kJar = "lib/sdklib.jar";
inline constexpr const char* kMainClass = "com.android.sdklib.build.ApkBuilderMain";
inline constexpr const char* kBookSourcesVariable = "FOLVANE_BOOK_SOURCES";
}
