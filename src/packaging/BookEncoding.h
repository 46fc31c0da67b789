#pragma once

#include <string>

// The encoding of a ZIP book's text, as the reader app will read it: its .txt files (every file
// when it has none), each judged by the start of its text (DetectTextEncoding); where they
// disagree, what most of them are written in. Empty for an EPUB (its documents name their own
// encoding), for text of ASCII alone, and for a file that cannot be read as a ZIP archive.
std::string TextBookEncoding(const std::string& path);
