#pragma once

#include <string>

// File helpers of the build. Texts are bytes: nothing is converted, NUL bytes stay.

// Removes a folder (path without trailing "/") with everything in it, hidden entries (names
// beginning with ".", such as a book's .DS_Store) included; links are removed, never followed. Nothing fails: what cannot be removed stays. A path that names no folder is left alone.
void DeleteFolder(const std::string& folder);

// The whole content of a file; empty text when the path names no existing file.
// Fails with "Cannot open file ..." when the file exists but cannot be read.
std::string ReadTextFile(const std::string& path);

// Writes `text` as the file's whole content; empty text leaves the file alone. A missing folder
// is created one level deep ("Cannot create <folder>" when that fails); a file that cannot be
// written fails with "Cannot create file ...".
void WriteTextFile(const std::string& text, const std::string& path);
