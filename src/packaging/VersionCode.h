#pragma once

#include <cstdint>
#include <optional>
#include <string>

class KeyValueList;

// The largest version code that Android and the stores accept.
constexpr std::int64_t kMostVersionCode = 2'100'000'000;

// The code that follows the project's `versioncode`: 1 when it is empty, else the stored whole
// number + 1. Nothing when the stored text is no whole number from 0 up, or the next code would
// pass kMostVersionCode: a phone refuses such a package, so the build must not make one.
std::optional<std::int64_t> NextVersionCode(const std::string& stored);

// Raises the version code once for every file whose name contains "AndroidManifest.xml" below
// `folder`, leaving out the subfolders of root + "/bin/com" and root + "/res" (the class packages
// and the Android resources hold no manifest of the app). The build passes the staging folder as both.
// `versionName`: the name the package config asks for; empty lets the name follow the code.
void WalkStaging(KeyValueList& project, const std::string& root, const std::string& folder, const std::string& versionName = {});

// Writes NextVersionCode of the project's versioncode (the build checks beforehand that there is one) between the quotes
// that follow the first `android:versionCode="` of `text`, saves the manifest to `path` and puts
// the raised code into the project (in memory: keeping it is the project's owner's business). A manifest without that exact marker or closing quote is left alone.
// The version name becomes `versionName`, or the template's name with the code added
// ("1.0" -> "1.0.42"), so that users and stores see each build as newer.
void BumpVersionCode(KeyValueList& project, const std::string& path, const std::string& text, const std::string& versionName = {});
