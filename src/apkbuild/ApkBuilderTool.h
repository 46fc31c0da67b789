#pragma once

// The APK builder (antools/lib/sdklib.jar, tools/apkbuilder, with the Android SDK's command line), as
// the build runs it:
//   java -classpath <antools>/lib/sdklib.jar com.android.sdklib.build.ApkBuilderMain <apk>
//        -u -z <resources.ap_> -f <classes.dex> -rf <folder>
// -u leaves the package unsigned, -z adds the entries of an archive as they are (stored ones stay
// stored), -f adds one file, -rf a folder's files. It exits with 0 when it wrote the package; it
// drops names it takes for source files, which the build checks for afterwards.
// Our builder (known by kIndexReaderEntry in its jar) also takes the books' files straight from
// the books: the unpack tool, given kBookSourcesVariable, checks them but writes only an index of
// where each lies in its book, and the builder adds them as the files below -rf would have been
// added, copying deflated data as it is. A book changed since it was indexed, or an index it
// cannot read, fails the builder with words that begin with kBookChangedSign (followed by the
// book's path) or kIndexUnreadableSign. An SDK's builder reads only files, so the books are then
// written out as before.
namespace apk_builder_tool {
inline constexpr const char* kJar = "lib/sdklib.jar";
inline constexpr const char* kMainClass = "com.android.sdklib.build.ApkBuilderMain";
inline constexpr const char* kBookSourcesVariable = "FOLVANE_BOOK_SOURCES";
inline constexpr const char* kIndexReaderEntry = "com/marrowfen/apkbuilder/BookSources.class";
inline constexpr const char* kBookChangedSign = "book changed since it was read: ";
inline constexpr const char* kIndexUnreadableSign = "book index unreadable: ";
}
