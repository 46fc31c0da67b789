#pragma once

#include <string>

class KeyValueList;

// Raises the version code once for every file whose name contains "AndroidManifest.xml" below
// `folder`, leaving out the subfolders of root + "/bin/com" and root + "/res" (the class packages
// and the Android resources hold no manifest of the app). The build passes the staging folder as both.
// `versionName`: the name the package config asks for; empty lets the name follow the code.
void WalkStaging(KeyValueList& project, const std::string& root, const std::string& folder, const std::string& versionName = {});

// Writes the project's versioncode + 1 (1 when it is empty or no number) between the quotes
// that follow the first `android:versionCode="` of `text`, saves the manifest to `path` and puts
// the raised code into the project (in memory: keeping it is the project's owner's business). A manifest without that exact marker or closing quote is left alone.
// The version name becomes `versionName`, or the template's name with the code added
// ("1.0" -> "1.0.42"), so that users and stores see each build as newer.
void BumpVersionCode(KeyValueList& project, const std::string& path, const std::string& text, const std::string& versionName = {});
